/*
 * Checks which folder the settings path falls under for different values of XDG_DATA_HOME and
 * HOME. Environment variables belong to the whole process, so the tests set them through a guard
 * that puts the old values back.
 */
#include <stdlib.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/settings/StoredSettings.h"

namespace {

// Sets (or, for nullptr, unsets) a variable for the length of a test and puts it back after.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // Copied into a string, since the text getenv points to may change once the variable is set.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Kept as a pointer, so the name must outlive the guard; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultPathTest, FollowsTheDataHomeRules) {
  struct Case {
    const char* dataHome;
    const char* home;
    const char* expected;
  };
  // Unset, empty and relative data homes all fall back to .local/share under HOME.
  const Case cases[] = {
      {"/srv/data", "/home/ann", "/srv/data/game/settings.sqlite"},
      {nullptr, "/home/ann", "/home/ann/.local/share/game/settings.sqlite"},
      {"", "/home/ann", "/home/ann/.local/share/game/settings.sqlite"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/game/settings.sqlite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataHome ? c.dataHome : "(unset)");
    const ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
    const ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(settings::StoredSettings::DefaultPath(), c.expected);
  }
}

TEST(DefaultPathTest, WithoutHomeUsesTheAccountsHomeFolder) {
  const ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
  const ScopedEnvironment home("HOME", nullptr);
  const std::filesystem::path path = settings::StoredSettings::DefaultPath();
  EXPECT_TRUE(path.is_absolute()) << path;
  // Going up from the file passes the game's folder and lands on share.
  EXPECT_EQ(path.parent_path().parent_path().filename(), "share") << path;
}

}  // namespace

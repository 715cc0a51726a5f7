// The player's options across runs of the game binary on the real scenes: what the options
// screen stores is what the next run starts with, and a value that cannot be used falls back to
// its default with one error line.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test runs the game binary as a child process, twice, against one settings file in a
// directory of its own, and judges a run by its exit status and printed output. Run writes the
// script, waits for the process and loads the output into out_, which Lines then searches. The
// settings file stays in place between the runs of a test, so the second run meets what the first
// one stored, while the script and out_ are replaced by each run.
class OptionsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() /
            ("options-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    // Process ids are reused, so a directory left by a killed run could otherwise hand its old
    // settings to this one.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // The exit status of a headless run of `script` on the main menu, its output kept in out_.
  int Run(const std::string& script) {
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the game reads it.
    std::ofstream(root_ / "run.script") << "set setting Policy 1\nframes 1\n" << script;
    const std::string command = std::string("'") + GAME_BINARY + "' --headless --settings '" +
                                (root_ / "settings.sqlite").string() + "' --script '" +
                                (root_ / "run.script").string() + "' >'" +
                                (root_ / "out").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(root_ / "out");
    std::ostringstream text;
    text << in.rdbuf();
    out_ = text.str();
    // A run that did not exit normally gives -1, which cannot pass for the 0 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  long Lines(const std::string& part) const {
    std::istringstream lines(out_);
    long count = 0;
    // Counts matching lines, not occurrences: a line holding `part` twice adds one.
    for (std::string line; std::getline(lines, line);) count += line.find(part) != line.npos;
    return count;
  }

  fs::path root_;
  std::string out_;
};

constexpr char kFallback[] = "log error: options: using the default for ";

TEST_F(OptionsRun, TheOptionsChosenInOneRunAreTheNextRunsWithoutALogLine) {
  // Two taps take the sound from its default 80% to 60%, ten points a tap.
  ASSERT_EQ(Run("tap Options\ntap MusicDown\ntap SoundDown\ntap SoundDown\ntap Fullscreen\n"
                "tap Canvas/OptionsPanel/Jump\nframes 1\nkey Return down\nframes 1\n"),
            0)
      << out_;
  EXPECT_EQ(Lines(kFallback), 0) << out_;
  ASSERT_EQ(Run("tap Options\nframes 1\n"
                "expect field Canvas/OptionsPanel/MusicValue Text.text 70%\n"
                "expect field Canvas/OptionsPanel/SoundValue Text.text 60%\n"
                "expect field Canvas/OptionsPanel/Fullscreen/Label Text.text On\n"
                "expect field Canvas/OptionsPanel/Jump/Label Text.text Return\n"
                "expect field Canvas/OptionsPanel/Fire1/Label Text.text J\n"),
            0)
      << out_;
  EXPECT_EQ(Lines(kFallback), 0) << out_;
}

TEST_F(OptionsRun, AValueThatCannotBeUsedFallsBackToItsDefaultWithOneErrorLine) {
  // N (13) is a level's next-level key: an older store may hold it for an action.
  ASSERT_EQ(Run("tap Options\ntap MusicDown\ntap Fullscreen\n"
                "set setting options.soundVolume 12\nset setting options.key.Fire1 13\n"
                "set setting options.key.Fly -3\n"),
            0)
      << out_;
  ASSERT_EQ(Run("tap Options\nframes 1\n"
                "expect field Canvas/OptionsPanel/MusicValue Text.text 70%\n"
                "expect field Canvas/OptionsPanel/SoundValue Text.text 80%\n"
                "expect field Canvas/OptionsPanel/Fullscreen/Label Text.text On\n"
                "expect field Canvas/OptionsPanel/Fire1/Label Text.text J\n"
                "expect field Canvas/OptionsPanel/Fly/Label Text.text F\n"),
            0)
      << out_;
  ASSERT_EQ(Lines(kFallback), 1) << out_;
  EXPECT_EQ(Lines("options.soundVolume (12), options.key.Fire1 (the next-level key), "
                  "options.key.Fly (-3)"),
            1)
      << out_;
}

}  // namespace

/*
 * Checks how Device::OpenAddress treats an address: only recorded while opening is off, refused
 * before anything starts, handed to an opener process, or failed when that process cannot be
 * started. The environment carries the record path to the fake opener, which writes down what it
 * received, and the tests read that file back. Since OpenAddress does not wait for the opener, a
 * test calls WaitForOpenersToExit before it reads the arguments.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/Device.h"

namespace device {
namespace {

namespace fs = std::filesystem;
using Result = Device::OpenResult;

// Runs the real spawn against the fake opener, in a scratch directory that also holds the
// marker file a shell would create if one ever interpreted an address.
class OpenAddressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real directory name afterwards.
    std::string pattern = (fs::temp_directory_path() / "open-address-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_EQ(setenv("FAKE_OPENER_RECORD", Record().c_str(), 1), 0);
    transcript_.SetSink(
        [this](std::string_view, std::string_view text) { lines_.emplace_back(text); });
  }

  // Environment variables belong to the whole process, so values left here would reach later
  // tests. PATH is put back only if InstallFakeDesktopOpener saved it.
  void TearDown() override {
    unsetenv("FAKE_OPENER_RECORD");
    unsetenv("FAKE_OPENER_RELEASE");
    if (savedPath_) setenv("PATH", savedPath_->c_str(), 1);
    fs::remove_all(dir_);
  }

  fs::path Record() const { return dir_ / "record"; }
  fs::path Marker() const { return dir_ / "marker"; }

  // Puts a program named like the desktop opener first on PATH.
  void InstallFakeDesktopOpener() {
    const fs::path bin = dir_ / "bin";
    fs::create_directory(bin);
    // The link carries the name the device looks up, and its directory goes ahead of the old PATH,
    // so the lookup finds the fake before a real opener.
    fs::create_symlink(FAKE_OPENER_PATH, bin / Device::kDesktopOpener);
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    ASSERT_EQ(setenv("PATH", (bin.string() + ":" + *savedPath_).c_str(), 1), 0);
  }

  // Polls without blocking the way the front end does; the bound only keeps a broken opener from
  // hanging the test run.
  void WaitForOpenersToExit() {
    // ReapOpeners returns how many openers still run. 2000 steps of 5 ms give up after about 10 s,
    // and the check below then fails.
    for (int step = 0; step < 2000 && device_.ReapOpeners() > 0; ++step) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(device_.ReapOpeners(), 0u);
  }

  // What the fake opener recorded: how its stdio was set up, then its arguments.
  std::vector<std::string> Recorded() const {
    std::ifstream file(Record(), std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(file), {}};
    std::vector<std::string> entries;
    std::size_t start = 0;
    // An entry counts only once its '\0' is found, so "stdio=null\0a\0" gives two entries, an
    // empty argument gives an empty one, and a missing file gives none.
    for (std::size_t end; (end = content.find('\0', start)) != std::string::npos; start = end + 1) {
      entries.push_back(content.substr(start, end - start));
    }
    return entries;
  }

  fs::path dir_;
  std::optional<std::string> savedPath_;
  engine::Transcript transcript_;
  std::vector<std::string> lines_;
  Device device_{transcript_};
};

TEST_F(OpenAddressTest, OffByDefaultOnlyWritesTheTranscriptLine) {
  // Installed although opening is off, so that a process started by mistake could leave a record
  // for the last check to find.
  InstallFakeDesktopOpener();

  EXPECT_EQ(device_.OpenAddress("https://example.test/privacy"), Result::Recorded);

  EXPECT_EQ(lines_, std::vector<std::string>{"open address https://example.test/privacy"});
  EXPECT_EQ(device_.ReapOpeners(), 0u);
  EXPECT_FALSE(fs::exists(Record()));
}

TEST_F(OpenAddressTest, OnceEnabledStartsTheDesktopOpenerFromPath) {
  InstallFakeDesktopOpener();
  device_.EnableOpening();

  EXPECT_EQ(device_.OpenAddress("market://details?id=com.studio.game"), Result::Opened);
  WaitForOpenersToExit();

  EXPECT_EQ(Recorded(),
            (std::vector<std::string>{"stdio=null", "market://details?id=com.studio.game"}));
  EXPECT_EQ(lines_, std::vector<std::string>{"open address market://details?id=com.studio.game"});
}

// Each address must reach the opener as exactly one argument, byte for byte, and nothing in it
// may run: a shell would split it at spaces and run the commands that create the marker.
TEST_F(OpenAddressTest, PassesTheAddressAsOneArgumentWithoutAShell) {
  device_.EnableOpening(FAKE_OPENER_PATH);
  const std::string marker = Marker().string();
  const std::vector<std::string> addresses = {
      "https://example.test/a b  c",
      "https://example.test/?q=1;touch " + marker,
      "https://example.test/$(touch " + marker + ")",
      "https://example.test/`touch " + marker + "`",
      "https://example.test/'single' \"double\" \\back",
      "https://example.test/a|touch " + marker + "&b>" + marker + "<c",
      "HTTPS://example.test/~user/*?x=$HOME",
      "market://details?id=",
  };
  for (const std::string& address : addresses) {
    // Removes the previous row's record, so what is read below can only come from this row's
    // opener.
    fs::remove(Record());
    ASSERT_EQ(device_.OpenAddress(address), Result::Opened) << address;
    WaitForOpenersToExit();
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"stdio=null", address}));
    EXPECT_FALSE(fs::exists(Marker())) << address;
  }
}

TEST_F(OpenAddressTest, RefusesAddressesTheOpenerMustNotSee) {
  device_.EnableOpening(FAKE_OPENER_PATH);
  // The address with a NUL states its length, 21 characters before it, the NUL and 4 after, 26 in
  // all, since a plain literal would end at the NUL. The expected lines show control characters as
  // \x0a or \x00, which keeps each refusal on one line.
  const struct {
    std::string address;
    std::string line;
  } cases[] = {
      {"", "open address refused (empty address): "},
      {"--version",
       "open address refused (starts with '-', the opener would read it as an option): --version"},
      {"-https://example.test",
       "open address refused (starts with '-', the opener would read it as an option): "
       "-https://example.test"},
      {"https://example.test/\nscene load 0_MainMenu",
       "open address refused (contains a control character): https://example.test/\\x0ascene load "
       "0_MainMenu"},
      {std::string("https://example.test/\0evil", 26),
       "open address refused (contains a control character): https://example.test/\\x00evil"},
      {"example.test/privacy",
       "open address refused (no scheme such as https:): example.test/privacy"},
      {"/usr/bin/xterm", "open address refused (no scheme such as https:): /usr/bin/xterm"},
      {"://example.test", "open address refused (no scheme such as https:): ://example.test"},
      {"1http://example.test",
       "open address refused (no scheme such as https:): 1http://example.test"},
      {"file:///etc/passwd",
       "open address refused (scheme is not http, https or market): file:///etc/passwd"},
      {"javascript:alert(1)",
       "open address refused (scheme is not http, https or market): javascript:alert(1)"},
  };
  for (const auto& c : cases) {
    lines_.clear();
    EXPECT_EQ(device_.OpenAddress(c.address), Result::Refused) << c.line;
    EXPECT_EQ(lines_, std::vector<std::string>{c.line});
  }
  EXPECT_EQ(device_.ReapOpeners(), 0u);
  EXPECT_FALSE(fs::exists(Record()));
}

TEST_F(OpenAddressTest, ReportsAnOpenerThatCannotBeStarted) {
  // Nothing in the new scratch directory has this name, so the start fails with the system's
  // message for a missing file. The address line is still written first.
  const std::string missing = (dir_ / "no-such-opener").string();
  device_.EnableOpening(missing);

  EXPECT_EQ(device_.OpenAddress("https://example.test"), Result::Failed);

  EXPECT_EQ(lines_, (std::vector<std::string>{
                        "open address https://example.test",
                        "open address failed (No such file or directory): " + missing}));
  EXPECT_EQ(device_.ReapOpeners(), 0u);
}

TEST_F(OpenAddressTest, DoesNotWaitForTheOpenerToFinish) {
  const fs::path release = dir_ / "release";
  // Set before the openers start, because a child process gets its environment at that moment.
  ASSERT_EQ(setenv("FAKE_OPENER_RELEASE", release.c_str(), 1), 0);
  device_.EnableOpening(FAKE_OPENER_PATH);

  ASSERT_EQ(device_.OpenAddress("https://example.test/one"), Result::Opened);
  ASSERT_EQ(device_.OpenAddress("https://example.test/two"), Result::Opened);
  // Both openers are still polling for the release file, which does not exist yet, so a count of 2
  // shows that neither call waited for its opener.
  EXPECT_EQ(device_.ReapOpeners(), 2u);

  std::ofstream(release).put('\n');
  // The openers must be gone before TearDown deletes the directory: one that had not yet seen the
  // release file would keep polling until its own limit.
  WaitForOpenersToExit();
}

}  // namespace
}  // namespace device

/*
 * Runs the game without a window on scratch scenes and a scratch store, and checks its exit
 * status, transcript, error text and what the store holds afterwards. Most tests go through Run(),
 * which starts the real binary as a child process: 0 means the run went through, 1 a step that
 * failed, 2 input refused at the start, 3 a setting that could not be saved. Two tests start a
 * GameSession in this process instead, because they must act between its frames or change the disk
 * under it. The folder lasts for a whole test, so a second Run() finds the store the first one
 * left.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameSession.h"
#include "platform/settings/FullDisk.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string. Binary mode keeps the bytes as they are,
// so two readings of the store can be compared exactly.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the game binary headless in a scratch folder holding its own scenes and settings.
class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep tests running side by side out of each other's
    // folders; the removal below clears what a killed run with the same id may have left.
    root_ = fs::temp_directory_path() /
            ("headless-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "scenes");
    // The order here gives the scenes their numbers: Menu is 0 and is where a run without --scene
    // starts.
    Write("scenes/build.json", R"({"scenes": ["Menu", "Level"]})");
    Write("scenes/Menu.json", R"({"objects": [
      {"name": "Canvas", "children": [{"name": "Hidden", "active": false}]}]})");
    Write("scenes/Level.json", R"({"objects": [
      {"name": "GameManager", "behaviours": [{"type": "ResetVariables"}]}]})");
  }
  void TearDown() override { fs::remove_all(root_); }

  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game is started.
    std::ofstream(root_ / name) << text;
  }

  // The exit status of `game --headless ...` with stdout and stderr kept in out_ and err_.
  int Run(const std::string& script, const std::string& flags = "") {
    Write("run.script", script);
    // Paths are quoted to stay one word each, while the flags are left bare so that the shell
    // splits "--fps 0" into two arguments.
    const std::string command =
        std::string("'") + GAME_BINARY + "' --headless --scenes '" + (root_ / "scenes").string() +
        "' --settings '" + Settings().string() + "' --script '" + (root_ / "run.script").string() +
        "' " + flags + " >'" + (root_ / "out").string() + "' 2>'" + (root_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    out_ = Read(root_ / "out");
    err_ = Read(root_ / "err");
    // The raw result is a wait status and not the exit code, so it has to be decoded. A command
    // ended by a signal gives -1, which matches no status a test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Settings() const { return root_ / "settings.sqlite"; }

  fs::path root_;
  std::string out_;
  std::string err_;
};

TEST_F(HeadlessRun, ScriptWhoseExpectationsHoldExitsZeroWithATranscript) {
  // The script never sets Coins, so its line shows that a key missing from the store reads as 0.
  EXPECT_EQ(Run("expect scene Menu\n"
                "expect inactive Canvas/Hidden\n"
                "expect active Canvas\n"
                "set setting Level 3\n"
                "expect setting Level 3\n"
                "expect setting Coins 0\n"
                "set state Mode 1\n"
                "expect state Mode 1\n"
                "expect timescale 1\n"
                "wait 0.5\n"),
            0)
      << err_;
  EXPECT_NE(out_.find("scene Menu (0)"), std::string::npos) << out_;
  EXPECT_NE(out_.find("setting Level = 3"), std::string::npos) << out_;
}

TEST_F(HeadlessRun, LevelSceneResetsTheSessionForTheSelectedMode) {
  EXPECT_EQ(Run("expect scene Level\n"
                "expect state isWaterHero true\n"
                "expect state timeCounter 400\n"
                "expect state AIM_SMOOTH 43\n",
                "--scene Level"),
            0)
      << err_;
}

TEST_F(HeadlessRun, FailedExpectationExitsOneWithItsLineAndWhatWasFound) {
  EXPECT_EQ(Run("wait 0.1\n\nexpect scene Level\nexpect scene Menu\n"), 1);
  EXPECT_NE(err_.find("line 3"), std::string::npos) << err_;
  EXPECT_NE(err_.find("found Menu"), std::string::npos) << err_;
}

TEST_F(HeadlessRun, TapOnAnInactiveOrMissingObjectFails) {
  EXPECT_EQ(Run("tap Hidden\n"), 1);
  EXPECT_NE(err_.find("no active object named 'Hidden'"), std::string::npos) << err_;
}

TEST_F(HeadlessRun, BadScriptLineExitsTwoBeforeAnythingRuns) {
  // The first line is valid and would write to the store if lines ran as they were read; the
  // missing store shows that the whole script is parsed first.
  EXPECT_EQ(Run("set setting Level 3\nwiat 2\n"), 2);
  EXPECT_NE(err_.find(":2: unknown command 'wiat'"), std::string::npos) << err_;
  EXPECT_FALSE(fs::exists(Settings()));
}

TEST_F(HeadlessRun, SettingsOutliveTheRun) {
  ASSERT_EQ(Run("set setting weapon 4\n"), 0) << err_;
  EXPECT_EQ(Run("expect setting weapon 4\n"), 0) << err_;
}

TEST_F(HeadlessRun, BrokenSceneFileStopsTheStartAndLeavesSettingsAlone) {
  // This run creates the store, so that there are bytes to compare after the refused start.
  ASSERT_EQ(Run("set setting Level 5\n"), 0) << err_;
  const std::string before = Read(Settings());
  Write("scenes/Level.json", R"({"objects": [
    {"name": "GameManager", "behaviours": [{"type": "ResetVariables", "fields": {"speed": 1}}]}]})");
  // The run would start in Menu, yet the fault in Level.json stops it: scenes other than the first
  // are checked at the start too.
  EXPECT_EQ(Run("set setting Level 1\n"), 2);
  EXPECT_NE(err_.find("Level.json"), std::string::npos) << err_;
  EXPECT_NE(err_.find("object 'GameManager'"), std::string::npos) << err_;
  EXPECT_NE(err_.find("unknown field 'speed'"), std::string::npos) << err_;
  EXPECT_EQ(Read(Settings()), before);
}

// A path finds the first of two same-named siblings, so the game would silently use the other.
TEST_F(HeadlessRun, SceneFileWithTwoSiblingsOfOneNameExitsTwoNamingThem) {
  Write("scenes/Menu.json", R"({"objects": [
    {"name": "Canvas", "children": [{"name": "Hidden"}, {"name": "Hidden", "active": false}]}]})");
  EXPECT_EQ(Run("wait 0\n"), 2);
  EXPECT_NE(err_.find("Menu.json: object 'Canvas/Hidden': a second object of this name under "
                      "'Canvas'"),
            std::string::npos)
      << err_;
}

TEST_F(HeadlessRun, SceneFileNestedTooDeepExitsTwoNamingIt) {
  std::string deep;
  // Each pass opens an object and an array, and the second loop closes both, so the text is
  // balanced and the refusal comes from its depth and not from its syntax.
  for (int i = 0; i < 10000; ++i) deep += R"({"name": "o", "children": [)";
  for (int i = 0; i < 10000; ++i) deep += "]}";
  Write("scenes/Level.json", R"({"objects": [)" + deep + "]}");
  EXPECT_EQ(Run("wait 0\n"), 2);
  EXPECT_NE(err_.find("Level.json:1:"), std::string::npos) << err_;
  EXPECT_NE(err_.find("nested more than"), std::string::npos) << err_;
}

// Another program holding the store's write lock for the whole run: the game plays on with the
// value it could not write, says at the end that it was lost, and exits 3 although the script
// held.
TEST_F(HeadlessRun, StoreLockedThroughoutTheRunPlaysOnAndExitsThreeForTheLostWrite) {
  ASSERT_EQ(Run("set setting Level 1\n"), 0) << err_;
  sqlite3* otherProgram = nullptr;
  ASSERT_EQ(sqlite3_open(Settings().c_str(), &otherProgram), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, without waiting for a first write, and still lets the
  // game read the store.
  ASSERT_EQ(sqlite3_exec(otherProgram, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(Run("set setting Level 3\nwait 0.2\nexpect setting Level 3\n"), 3) << err_;
  // This run loses its write as well, but the failed expectation decides the status: 1 wins over
  // 3.
  EXPECT_EQ(Run("set setting Level 3\nexpect setting Level 2\n"), 1)
      << "a failed expectation keeps its own status\n"
      << err_;
  // Closing the connection rolls back its open transaction and frees the lock.
  sqlite3_close(otherProgram);
  // Both texts come from the second locked run, so the lost write is reported even when the script
  // fails.
  EXPECT_NE(out_.find("setting Level = 3"), std::string::npos) << out_;
  EXPECT_NE(err_.find("could not write 'Level' = 3 before closing (database is locked)"),
            std::string::npos)
      << err_;
}

// The disk full when the game starts: it starts all the same from what the store holds, and
// closing says that what it could not write is lost.
TEST_F(HeadlessRun, AFullDiskAtTheStartStillStartsAndClosingSaysWhatWasLost) {
  ASSERT_EQ(Run("set setting weapon 4\n"), 0) << err_;
  test::FullDisk disk;
  disk.SetFull(true);
  app::Options options;
  options.scenes = root_ / "scenes";
  options.settings = Settings();
  std::ostringstream out;
  std::vector<std::string> errors;
  auto session = app::GameSession::Start(options, out, errors);
  // The message is evaluated only when the start failed, and then needs at least one error in the
  // list.
  ASSERT_TRUE(session) << errors.front();
  EXPECT_NE(out.str().find("cannot be written to"), std::string::npos) << out.str();
  EXPECT_EQ(session->Settings().GetInt("weapon"), 4);
  session->Settings().SetWaitLimit(std::chrono::milliseconds(20));
  session->Settings().SetInt("Level", 3);
  session->Frame();
  ::testing::internal::CaptureStderr();
  // Close() tells by its result that a write was lost, and the details go to stderr, hence the
  // capture around it.
  EXPECT_FALSE(session->Close());
  const std::string lost = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(lost.find("could not write 'Level' = 3 before closing"), std::string::npos) << lost;
  EXPECT_FALSE(session->Close()) << "asked again, the answer stands";
}

// Runs in this process so that the lock can be let go between two frames of one session.
TEST_F(HeadlessRun, SettingKeptFromALockedStoreIsWrittenByTheNextFrame) {
  app::Options options;
  options.scenes = root_ / "scenes";
  options.settings = Settings();
  std::ostringstream out;
  std::vector<std::string> errors;
  auto session = app::GameSession::Start(options, out, errors);
  ASSERT_TRUE(session) << errors.front();
  sqlite3* otherProgram = nullptr;
  ASSERT_EQ(sqlite3_open(Settings().c_str(), &otherProgram), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(otherProgram, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  session->Settings().SetInt("Level", 3);
  // The store is still locked during this frame, so the value has to be kept for a later try.
  session->Frame();
  sqlite3_exec(otherProgram, "ROLLBACK", nullptr, nullptr, nullptr);

  session->Frame();
  int onDisk = 0;
  // Read through the other connection, so the answer comes from the store and not from what the
  // session remembers. Without a row the callback is not called and onDisk stays 0, which fails
  // the check below.
  ASSERT_EQ(sqlite3_exec(
                otherProgram, "SELECT value FROM settings WHERE key = 'Level'",
                [](void* value, int, char** columns, char**) {
                  *static_cast<int*>(value) = std::atoi(columns[0]);
                  // Any other value would make sqlite3_exec stop and return SQLITE_ABORT.
                  return 0;
                },
                &onDisk, nullptr),
            SQLITE_OK);
  sqlite3_close(otherProgram);
  EXPECT_EQ(onDisk, 3);
}

TEST_F(HeadlessRun, BadFlagExitsTwo) {
  EXPECT_EQ(Run("wait 0\n", "--fps 0"), 2);
  EXPECT_NE(err_.find("--fps"), std::string::npos) << err_;
}

TEST_F(HeadlessRun, SecondsLimitStopsALongScript) {
  // The expectation names a scene that does not exist, so status 0 proves that the limit ended the
  // run during the wait, before that line was reached.
  EXPECT_EQ(Run("wait 100\nexpect scene Nowhere\n", "--seconds 0.5"), 0) << err_;
}

TEST_F(HeadlessRun, ZeroSecondsRunsNoFrameWithAScriptToo) {
  EXPECT_EQ(Run("frames 1\nexpect scene Nowhere\n", "--seconds 0"), 0) << err_;
}

// Numbers that pass a loose check but that the run cannot take are refused with the line,
// before anything runs.
TEST_F(HeadlessRun, NumbersTheRunCannotTakeExitTwoWithTheLine) {
  // 1e300 fits a double but is far beyond a float, and 3.5e38 is just past the largest float,
  // about 3.4e38.
  for (const char* line : {"wait 1e300", "axis Horizontal 1e300", "axis Horizontal 3.5e38",
                           "engine-axis Horizontal 1e300"}) {
    EXPECT_EQ(Run(std::string("frames 1\n") + line + "\n"), 2) << line << "\n" << err_;
    EXPECT_NE(err_.find("run.script:2: "), std::string::npos) << line << "\n" << err_;
  }
  // The other end of the range is accepted: 1e-320 is a subnormal double and 1e-40 a subnormal
  // float, which some conversions report as out of range although they can be held.
  EXPECT_EQ(Run("wait 1e-320\naxis Horizontal 1e-40\nengine-axis Horizontal 1e-40\n"), 0) << err_;
}

TEST_F(HeadlessRun, AFolderGivenAsTheScriptExitsTwo) {
  // Built by hand because Run() always passes a script file that it has just written.
  const std::string command = std::string("'") + GAME_BINARY + "' --headless --scenes '" +
                              (root_ / "scenes").string() + "' --settings '" + Settings().string() +
                              "' --script '" + root_.string() + "' 2>'" + (root_ / "err").string() +
                              "'";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  EXPECT_NE(Read(root_ / "err").find("is a folder, not a file"), std::string::npos)
      << Read(root_ / "err");
  EXPECT_FALSE(fs::exists(Settings()));
}

// Names and keys come from data: a terminal control sequence in one is printed escaped.
void ExpectNoControlBytes(const std::string& text) {
  for (char c : text) {
    // Plain char may be signed: byte 0xC3 of a UTF-8 letter would then be -61 and count as below
    // 0x20. Line feeds are let through as they end the lines.
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 || c == '\n') << "control byte " << int(byte) << " in\n" << text;
  }
}

TEST_F(HeadlessRun, TheTranscriptEscapesControlBytes) {
  // The key holds a real escape byte, and the transcript must show it as the four characters \x1B.
  ASSERT_EQ(Run("set setting \"key\x1b[2J\" 1\ndump\n"), 0) << err_;
  EXPECT_NE(out_.find("setting key\\x1B[2J = 1"), std::string::npos) << out_;
  ExpectNoControlBytes(out_);
}

// A scene cannot name an object with control bytes; the refusal shows the name escaped.
TEST_F(HeadlessRun, AnObjectNameWithControlBytesIsRefusedAndShownEscaped) {
  Write("scenes/Menu.json", "{\"objects\": [{\"name\": \"Evil\\u001b]0;owned\\u0007\"}]}");
  EXPECT_EQ(Run("dump\n"), 2);
  EXPECT_NE(err_.find("object 'Evil\\u001b]0;owned\\u0007': a name must not hold control"),
            std::string::npos)
      << err_;
  ExpectNoControlBytes(err_);
}

}  // namespace

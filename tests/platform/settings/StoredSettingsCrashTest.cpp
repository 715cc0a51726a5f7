// Copies of the game in child processes: killed in the middle of a burst of writes, and two of
// them writing one store at once. Children use no test macros; they answer through their exit
// status and a pipe.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/settings/StoredSettings.h"
#include "platform/settings/TestFiles.h"

namespace {

using settings::StoredSettings;
using ::testing::IsEmpty;

constexpr int kCrashKeys = 8;
constexpr int kBurstLimit = 100000;

enum ChildStatus { kDone = 0, kNoStore = 2, kErrorLine = 3, kPipeClosed = 4 };

pid_t Spawn(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

bool ReadReport(int fd, int& index) {
  ssize_t got = 0;
  while ((got = read(fd, &index, sizeof index)) < 0 && errno == EINTR) {
  }
  return got == sizeof index;
}

std::string CrashKey(int write) {
  return "burst." + std::to_string(write % kCrashKeys);
}
int ValueOf(int round, int write) {
  return round * kBurstLimit + write;
}

// The child of a crash round: writes until killed, reporting each write once SetInt returned.
int WriteBurst(const std::filesystem::path& path, int round, int reportFd) {
  bool errorLine = false;
  auto store = StoredSettings::Open(path, [&errorLine](std::string_view) { errorLine = true; });
  if (!store) return kNoStore;
  for (int write = 0; write < kBurstLimit; ++write) {
    store->SetInt(CrashKey(write), ValueOf(round, write));
    if (errorLine) return kErrorLine;
    if (::write(reportFd, &write, sizeof write) != sizeof write) return kPipeClosed;
  }
  return kDone;
}

class StoredSettingsCrashTest : public ::testing::Test {
 protected:
  std::unique_ptr<StoredSettings> Open() {
    return StoredSettings::Open(path_,
                                [this](std::string_view line) { errors_.emplace_back(line); });
  }

  test::ScratchDir dir_;
  std::filesystem::path path_ = dir_.Path() / "settings.sqlite";
  std::vector<std::string> errors_;
};

TEST_F(StoredSettingsCrashTest, KilledWriterLosesNoReturnedWrite) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> reportsBeforeKill(0, 40);
  std::uniform_int_distribution<int> microsecondsBeforeKill(0, 3000);
  std::map<std::string, int> expected;  // the last value each key was reported written with

  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(pipe(pipeEnds.data()), 0);
    const pid_t child = Spawn([&] {
      close(pipeEnds[0]);
      return WriteBurst(path_, round, pipeEnds[1]);
    });
    ASSERT_GT(child, 0);
    close(pipeEnds[1]);

    // The kill lands anywhere: in Open, between writes, or inside one.
    const int killAfter = reportsBeforeKill(random);
    int lastReported = -1;
    int index = 0;
    while (lastReported + 1 < killAfter && ReadReport(pipeEnds[0], index)) {
      lastReported = index;
      expected[CrashKey(index)] = ValueOf(round, index);
    }
    usleep(static_cast<useconds_t>(microsecondsBeforeKill(random)));
    kill(child, SIGKILL);
    while (ReadReport(pipeEnds[0], index)) {
      lastReported = index;
      expected[CrashKey(index)] = ValueOf(round, index);
    }
    close(pipeEnds[0]);
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == kDone))
        << "child exit status " << WEXITSTATUS(status);

    auto store = Open();
    ASSERT_TRUE(store);
    ASSERT_THAT(errors_, IsEmpty());
    // The write after the last report may or may not have made it before the kill.
    const int inFlight = lastReported + 1;
    for (int key = 0; key < kCrashKeys; ++key) {
      const std::string name = CrashKey(key);
      const int stored = store->GetInt(name);
      if (name == CrashKey(inFlight) && stored == ValueOf(round, inFlight)) {
        expected[name] = stored;
      }
      EXPECT_EQ(stored, expected[name]) << name;
    }
  }
}

TEST_F(StoredSettingsCrashTest, TwoCopiesWritingAtOnceLoseNothing) {
  constexpr int kWrites = 100;
  std::array<int, 2> startGate{};
  ASSERT_EQ(pipe(startGate.data()), 0);
  const auto copyWriting = [&](std::string prefix) {
    return Spawn([&, prefix] {
      close(startGate[1]);
      char ignored = 0;
      (void)!read(startGate[0], &ignored, 1);  // returns when the test closes the gate
      bool errorLine = false;
      auto store =
          StoredSettings::Open(path_, [&errorLine](std::string_view) { errorLine = true; });
      if (!store) return kNoStore;
      for (int i = 0; i < kWrites; ++i) {
        store->SetInt(prefix + std::to_string(i), i);
        store->SetInt("shared", i);
      }
      return errorLine ? kErrorLine : kDone;
    });
  };
  // Both start on a store that does not exist yet, so they also race to create it.
  const pid_t first = copyWriting("first.");
  const pid_t second = copyWriting("second.");
  close(startGate[0]);
  close(startGate[1]);
  for (const pid_t child : {first, second}) {
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kDone);
  }

  auto store = Open();
  ASSERT_TRUE(store);
  for (int i = 0; i < kWrites; ++i) {
    EXPECT_EQ(store->GetInt("first." + std::to_string(i)), i);
    EXPECT_EQ(store->GetInt("second." + std::to_string(i)), i);
  }
  EXPECT_EQ(store->GetInt("shared"), kWrites - 1);
  EXPECT_THAT(errors_, IsEmpty());
}

// Copies starting together on a broken store: one moves it aside, and none moves aside the fresh
// store another copy already writes to.
TEST_F(StoredSettingsCrashTest, CopiesStartingOnABrokenStoreMoveItAsideOnce) {
  constexpr int kCopies = 4;
  test::WriteBytes(path_, std::string(8192, '?'));
  std::array<int, 2> startGate{};
  ASSERT_EQ(pipe(startGate.data()), 0);
  std::vector<pid_t> copies;
  for (int copy = 0; copy < kCopies; ++copy) {
    copies.push_back(Spawn([&, copy] {
      close(startGate[1]);
      char ignored = 0;
      (void)!read(startGate[0], &ignored, 1);
      auto store = StoredSettings::Open(path_, nullptr);
      if (!store) return kNoStore;
      store->SetInt("copy." + std::to_string(copy), copy + 1);
      return kDone;
    }));
  }
  close(startGate[0]);
  close(startGate[1]);
  for (const pid_t child : copies) {
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kDone);
  }

  int movedAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".broken-") != std::string::npos && !name.ends_with("-wal") &&
        !name.ends_with("-shm")) {
      ++movedAside;
    }
  }
  EXPECT_EQ(movedAside, 1);
  auto store = Open();
  ASSERT_TRUE(store);
  for (int copy = 0; copy < kCopies; ++copy) {
    EXPECT_EQ(store->GetInt("copy." + std::to_string(copy)), copy + 1) << copy;
  }
}

}  // namespace

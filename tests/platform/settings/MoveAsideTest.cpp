/*
 * Checks that moving a file aside renames it with a dated suffix, picks a free name and takes the
 * -wal and -shm files along. A fixed time is passed in, so the expected names can be written out
 * in full. The fixture gives the tests a scratch folder, and the file to move does not exist until
 * a test writes it.
 */
#include "platform/settings/MoveAside.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>

#include "platform/settings/TestFiles.h"

namespace {

using ::testing::IsEmpty;
using ::testing::Not;

// 2026-12-22 21:14:55 in the machine's local time, as the dated names are.
std::chrono::system_clock::time_point EveningOfTheTwentySecond() {
  std::tm local{};
  // tm counts years from 1900 and months from 0, so 11 is December.
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 22;
  local.tm_hour = 21;
  local.tm_min = 14;
  local.tm_sec = 55;
  // Lets mktime work out whether summer time applies.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

class MoveAsideTest : public ::testing::Test {
 protected:
  std::filesystem::path Named(const std::string& name) const { return dir_.Path() / name; }

  // Must stay ahead of file_, which is built from it through Named: members are initialised in the
  // order they are declared.
  test::ScratchDir dir_;
  std::filesystem::path file_ = Named("settings.sqlite");
  std::chrono::system_clock::time_point when_ = EveningOfTheTwentySecond();
};

TEST_F(MoveAsideTest, UsesTheDateAndNeverOverwritesAnEarlierMove) {
  // A stray journal of a "-3" name makes that name taken too.
  test::WriteBytes(Named("settings.sqlite.broken-20261222-211455-3-shm"), "stray");
  const char* expected[] = {
      "settings.sqlite.broken-20261222-211455",
      "settings.sqlite.broken-20261222-211455-2",
      "settings.sqlite.broken-20261222-211455-4",
  };
  for (const char* name : expected) {
    // The content is the name the file should get, so the reads after the loop can tell the three
    // moves apart and show that none was overwritten.
    test::WriteBytes(file_, name);
    const settings::MovedAside moved = settings::MoveAside(file_, when_);
    EXPECT_THAT(moved.error, IsEmpty());
    EXPECT_EQ(moved.movedTo, Named(name));
    EXPECT_FALSE(std::filesystem::exists(file_));
  }
  for (const char* name : expected) EXPECT_EQ(test::ReadBytes(Named(name)), name);
  EXPECT_EQ(test::ReadBytes(Named("settings.sqlite.broken-20261222-211455-3-shm")), "stray");
}

TEST_F(MoveAsideTest, JournalFilesFollowUnderTheNewName) {
  test::WriteBytes(file_, "store");
  test::WriteBytes(Named("settings.sqlite-wal"), "wal");
  test::WriteBytes(Named("settings.sqlite-shm"), "shm");

  const settings::MovedAside moved = settings::MoveAside(file_, when_);
  EXPECT_THAT(moved.error, IsEmpty());
  const std::string base = Named("settings.sqlite.broken-20261222-211455").string();
  EXPECT_EQ(test::ReadBytes(base), "store");
  EXPECT_EQ(test::ReadBytes(base + "-wal"), "wal");
  EXPECT_EQ(test::ReadBytes(base + "-shm"), "shm");
  EXPECT_FALSE(std::filesystem::exists(Named("settings.sqlite-wal")));
  EXPECT_FALSE(std::filesystem::exists(Named("settings.sqlite-shm")));
}

TEST_F(MoveAsideTest, MissingFileIsAnError) {
  const settings::MovedAside moved = settings::MoveAside(file_, when_);
  EXPECT_THAT(moved.error, Not(IsEmpty()));
  EXPECT_TRUE(moved.movedTo.empty());
}

}  // namespace

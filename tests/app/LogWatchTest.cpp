/*
 * Checks that LogWatch remembers a match after the matching line has left its short history, and
 * that each Await starts over.
 */
#include <gtest/gtest.h>

#include "app/LogWatch.h"

namespace app {
namespace {

TEST(LogWatch, SeesTheAwaitedTextHoweverManyLinesFollowItAndKeepsOnlyTheLatest) {
  LogWatch watch;
  watch.Await("needle");
  watch.Add("hay 0");
  watch.Add("needle");
  for (int i = 1; i <= 10000; ++i) watch.Add("hay " + std::to_string(i));
  EXPECT_TRUE(watch.Seen());
  const std::string described = watch.Describe();
  // "hay 0", the needle and 10000 more make 10002 lines; the last eight run from 9993 to 10000.
  EXPECT_EQ(described.rfind("10002 lines, the last 8: \"hay 9993\", ", 0), 0u) << described;
  EXPECT_EQ(described.substr(described.size() - 11), "\"hay 10000\"") << described;
}

TEST(LogWatch, AStretchStartsAfreshAndWatchesForExactTextOnly) {
  LogWatch watch;
  watch.Await("a");
  watch.Add("a");
  watch.Await("a");
  EXPECT_FALSE(watch.Seen());
  EXPECT_EQ(watch.Describe(), "no log line");
  watch.Add("a ");
  watch.Add("A");
  EXPECT_FALSE(watch.Seen());
  EXPECT_EQ(watch.Describe(), "\"a \", \"A\"");
  // With nothing awaited, no line can count as seen.
  watch.Await(std::nullopt);
  watch.Add("a");
  EXPECT_FALSE(watch.Seen());
}

}  // namespace
}  // namespace app

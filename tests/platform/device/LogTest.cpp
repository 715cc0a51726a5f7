/*
 * Checks that a Log passes each line to the transcript with its level as a prefix and also keeps
 * it until TakeLines collects it. The fixture's sink stores kind and text as pairs, so a test can
 * compare the two routes, also when several threads write at once.
 */
#include "platform/device/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace device {
namespace {

using Level = Log::Level;

class LogTest : public ::testing::Test {
 protected:
  LogTest() {
    transcript_.SetSink([this](std::string_view kind, std::string_view text) {
      written_.emplace_back(std::string(kind), std::string(text));
    });
  }

  engine::Transcript transcript_;
  std::vector<std::pair<std::string, std::string>> written_;
  Log log_{transcript_};
};

TEST_F(LogTest, WritesEachLineToTheTranscriptWithItsLevel) {
  log_.Info("Native ad loaded.");
  log_.Error("Enter a valid package name in inspector view!");

  const std::vector<std::pair<std::string, std::string>> expected = {
      {"log", "info: Native ad loaded."},
      {"log", "error: Enter a valid package name in inspector view!"}};
  EXPECT_EQ(written_, expected);
}

TEST_F(LogTest, TakeLinesReturnsOnlyWhatWasWrittenSinceTheLastTake) {
  log_.Info("first");
  log_.Error("second");
  EXPECT_EQ(log_.TakeLines(),
            (std::vector<Log::Line>{{Level::Info, "first"}, {Level::Error, "second"}}));
  EXPECT_TRUE(log_.TakeLines().empty());

  log_.Info("third");
  EXPECT_EQ(log_.TakeLines(), (std::vector<Log::Line>{{Level::Info, "third"}}));
}

TEST_F(LogTest, KeepsTextExactlyAsGiven) {
  // The braces and the trailing "info: " would show up as a difference if the text were treated as
  // a format string or had a prefix parsed out of it.
  const std::string text = "Failed to load the ad. (reason: {0}) info: ";
  log_.Info(text);
  ASSERT_EQ(written_.size(), 1u);
  EXPECT_EQ(written_[0].second, "info: " + text);
  EXPECT_EQ(log_.TakeLines().at(0).text, text);
}

// The ads SDK logs from its own thread while the game logs from the main thread.
TEST_F(LogTest, LinesFromSeveralThreadsAreAllKeptInTranscriptOrder) {
  constexpr int kThreads = 4;
  constexpr int kLinesPerThread = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < kLinesPerThread; ++i)
        log_.Info(std::to_string(t) + ":" + std::to_string(i));
    });
  }
  // Joining first makes all 4 * 500 = 2000 lines complete before the main thread reads written_,
  // which the sink fills without a lock of its own.
  for (auto& thread : threads) thread.join();

  const std::vector<Log::Line> lines = log_.TakeLines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesPerThread));
  ASSERT_EQ(written_.size(), lines.size());
  // The threads may interleave in any order, so no fixed sequence is expected; the transcript and
  // the taken lines must agree index by index.
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(written_[i].second, Log::Format(lines[i]));
}

}  // namespace
}  // namespace device

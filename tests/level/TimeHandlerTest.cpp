/*
 * Checks the countdown by stepping the world frame by frame, 60 to a second, and reading the
 * session's counter and the label after each step. The timer's first frame puts the counter at 30
 * and holds it there until its start flag is cleared, so tests that need a running countdown call
 * StartCounting first. Other cases write the counter by hand or call the timer's methods directly.
 */
#include "level/TimeHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelRulesFixture.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

class TimeHandlerTest : public LevelRulesTest {
 protected:
  TimeHandlerTest() {
    Session().timeCounter = 400.0f;  // as the level load leaves it
    label.text = "from the scene";
    timer.timer = &label;
  }

  float Counter() const { return Session().timeCounter; }
  // Lets the countdown run from the next frame on, as scene data would.
  void StartCounting() {
    // The first frame replaces the 400 set above with 30, so the flag is cleared only after it and
    // the countdown begins at a full 30 s.
    Frames(1);
    timer.startTime = false;
  }

  ui::Text& label = world.CreateObject("time").Add<ui::Text>();
  TimeHandler& timer = world.CreateObject("TimeHandler").Add<TimeHandler>();
};

TEST_F(TimeHandlerTest, PublishesItselfWhenCreated) {
  EXPECT_EQ(TimeHandler::Static.Get(), &timer);
}

TEST_F(TimeHandlerTest, HoldsAtThirtySecondsUnlessTheSceneLetsItRun) {
  Frames(1);
  EXPECT_FLOAT_EQ(Counter(), 30.0f);
  EXPECT_TRUE(timer.startTime);
  EXPECT_FALSE(timer.timeover);
  Frames(600);
  EXPECT_FLOAT_EQ(Counter(), 30.0f);
  EXPECT_EQ(label.text, "from the scene");
}

TEST_F(TimeHandlerTest, CountsDownFromThirtyAtSixtyFramesASecondToZeroThenEnds) {
  StartCounting();
  Frames(1);
  EXPECT_EQ(label.text, "00:29");
  std::vector<std::string> shown{label.text};
  int frames = 1;
  // The cap of 2000 frames, past the expected 1742, keeps a countdown that never ends from hanging
  // the test.
  while (!timer.timeover && frames < 2000) {
    Frames(1);
    ++frames;
    if (label.text != shown.back()) shown.push_back(label.text);
  }
  std::vector<std::string> expected;
  for (int s = 29; s >= 0; --s) expected.push_back((s < 10 ? "00:0" : "00:") + std::to_string(s));
  EXPECT_EQ(shown, expected);
  // Frame 1741 takes it below 1 s and still writes "00:00"; the next one ends the countdown.
  EXPECT_EQ(frames, 29 * 60 + 2);
  EXPECT_TRUE(timer.startTime);
  EXPECT_FALSE(Session().timeover) << "the session's flag is not the timer's";
  const float left = Counter();
  EXPECT_LT(left, 1.0f);
  EXPECT_GT(left, 0.98f);
  Frames(60);
  EXPECT_FLOAT_EQ(Counter(), left) << "ended for good";
}

TEST_F(TimeHandlerTest, EndsAtOnceWhenTheCounterIsSetBelowOneSecond) {
  Frames(1);
  // The start flag was never cleared here, so the check for less than one second applies to a held
  // timer too.
  Session().timeCounter = 0.5f;
  Frames(1);
  EXPECT_TRUE(timer.timeover);
  EXPECT_TRUE(timer.startTime);
  EXPECT_FLOAT_EQ(Counter(), 0.5f);
}

TEST_F(TimeHandlerTest, StandsStillWhileTheClockIsStopped) {
  StartCounting();
  Frames(30);
  const float left = Counter();
  const std::string shown = label.text;
  world.SetTimeScale(0.0f);
  Frames(300);
  EXPECT_FLOAT_EQ(Counter(), left);
  EXPECT_EQ(label.text, shown);
}

TEST_F(TimeHandlerTest, WritesMinutesAndSecondsWithAtLeastTwoDigitsEach) {
  StartCounting();
  // The next step takes the extra frame off again and leaves 185.5 s, which is 3 minutes and 5
  // whole seconds.
  Session().timeCounter = 185.5f + kFrame;
  Frames(1);
  EXPECT_EQ(label.text, "03:05");
  struct Case {
    float seconds;
    const char* shown;
  };
  // Fractions are dropped downwards, so 59.9 stays at 59, and -0.5 gives -1 for both minutes and
  // seconds. Minutes do not wrap into hours: 6005 s is 100 minutes and 5 s.
  for (const Case& c : {Case{0.4f, "00:00"}, Case{59.9f, "00:59"}, Case{60.0f, "01:00"},
                        Case{605.2f, "10:05"}, Case{6005.0f, "100:05"}, Case{-0.5f, "-01:-01"}}) {
    EXPECT_EQ(CountdownText(c.seconds), c.shown) << c.seconds;
  }
}

TEST_F(TimeHandlerTest, SetTimerTakesTheLimitOfTheStoredLandLevelWhateverTheMode) {
  struct Case {
    int level;
    float seconds;
  };
  Play(3, 2);
  for (const Case& c :
       {Case{1, 200}, Case{2, 250}, Case{3, 300}, Case{4, 300}, Case{5, 200}, Case{6, 250},
        Case{7, 300}, Case{8, 300}, Case{0, 42}, Case{9, 42}, Case{99, 42}}) {
    ProgressStore::SetCurrentLevelNumber(c.level);
    // 42 marks an untouched counter: a level outside 1 to 8 has no limit and leaves it as it was.
    Session().timeCounter = 42.0f;
    timer.SetTimer();
    EXPECT_FLOAT_EQ(Counter(), c.seconds) << c.level;
  }
}

TEST_F(TimeHandlerTest, ScaleZeroStopsTheClockOneSecondLater) {
  timer.ScaleZero();
  Frames(59);
  EXPECT_EQ(world.Time().timeScale, 1.0f);
  Frames(1);
  EXPECT_EQ(world.Time().timeScale, 0.0f);
}

}  // namespace
}  // namespace game

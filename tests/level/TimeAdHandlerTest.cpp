// The timed ad break of a level: when it counts, what it announces, and the break itself.
#include "level/TimeAdHandler.h"

#include <functional>
#include <optional>

#include "ads/AdsFixture.h"
#include "arms/WeaponsHandler.h"
#include "core/GameManager.h"
#include "level/GamePlayScript.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/weapons/Launcher.h"

namespace game {
namespace {

// A level as the break sees it: the screen controller's minimap and loading panel, a weapon HUD
// with one ground and one flight launcher, the announcement text, and a session in play.
class TimeAdTest : public AdsTest {
 protected:
  // A moment is read once a frame, so a reading can come up to one frame late; the extra half
  // frame leaves room for rounding.
  static constexpr double kTolerance = 1.5 * kFrame;

  // The member initialisers below run before this body, so `session` is already bound when the
  // instance is reset: the tests rely on the reset keeping that object in place.
  TimeAdTest() {
    GameManager::ResetInstanceForTests();
    // Cleared before the new controller and weapon HUD are added, since `GamePlayScript::Static`
    // is how a later test reaches the controller made here; clearing afterwards would lose it.
    GamePlayScript::Static = {};
    WeaponsHandler::Static = {};
    // Without this the counter stands still, as the "BeforeTheStory" case further down shows.
    session.startGameplay = true;
    world.CreateObject("AudioSource").Add<audio::AudioSource>();
    // The controller only lends its panels here; its own steps stay off.
    auto& screen = world.CreateObject("GamePlay").Add<GamePlayScript>();
    screen.SetEnabled(false);
    screen.map = &map;
    screen.loadingAd = &loadingAd;
    // Starts hidden, so that finding it active later can only mean the break has shown it.
    loadingAd.SetActive(false);
    auto& hud = world.CreateObject("WeaponsHandler").Add<WeaponsHandler>();
    // One launcher in each list, so a test can tell from the two crosshairs which of the HUDs was
    // given back.
    hud.weapons.emplace_back(&ground);
    hud.weaponsP.emplace_back(&flight);
  }

  // The handler's first frame copies `adTime` into `timeCounter`. A test that wants another
  // counter value therefore runs one frame and sets it afterwards. The world owns the handler, so
  // the reference outlives the call.
  TimeAdHandler& Handler(float adTime, bool withText = true) {
    auto& handler = world.CreateObject("TimeAd").Add<TimeAdHandler>();
    handler.adTime = adTime;
    if (withText) handler.CountText = &text;
    return handler;
  }
  // Frames until `done` holds, for at most a minute and a half.
  void RunUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 90 * 60; ++frame) {
      // Asked before the frame runs, so a condition that already holds costs no frame.
      if (done()) return;
      Frames(1);
    }
    // Records the failure but does not leave the test, so the caller's next lines still run.
    ADD_FAILURE() << "waited in vain";
  }
  // Frames until the handler's break has started and ended, `eachFrame` after every one; a
  // failure when it takes more than a minute and a half.
  void UntilBreakEnds(const TimeAdHandler& handler, const std::function<void()>& eachFrame = {}) {
    // Before the break `showAd` is false just as it is after it. This remembers that the break was
    // seen, so the wait cannot end before it began.
    bool started = false;
    for (int frame = 0; frame < 90 * 60; ++frame) {
      Frames(1);
      // Calling an empty `std::function` would throw, and the default argument is empty.
      if (eachFrame) eachFrame();
      started = started || handler.showAd;
      if (started && !handler.showAd) return;
    }
    ADD_FAILURE() << "the break never ended";
  }
  float TimeScale() const { return world.Time().timeScale; }
  // Real time goes on at time scale 0, which is what lets the tests measure the part of the break
  // in which the game stands.
  double Now() const { return world.Time().realTime; }
  bool AdOnScreen() const { return sdk.OnScreen().has_value(); }
  bool AudioPaused() { return audio::Audio::Of(world).Paused(); }

  GameManager& session = GameManager::Instance();
  engine::SceneObject& map = world.CreateObject("map");
  engine::SceneObject& loadingAd = world.CreateObject("loadingAd");
  ui::Text& text = world.CreateObject("CountText").Add<ui::Text>();
  weapons::GroundLauncher& ground = world.CreateObject("ground").Add<weapons::GroundLauncher>();
  weapons::FlightLauncher& flight = world.CreateObject("flight").Add<weapons::FlightLauncher>();
};

TEST_F(TimeAdTest, TheSceneDataCanNameItAndItsFields) {
  const engine::TypeInfo* type = registry.Find("TimeAdHandler");
  ASSERT_TRUE(type);
  for (const char* field : {"adTime", "CountText", "timeCounter", "showAd", "textBool"}) {
    EXPECT_TRUE(type->FindField(field)) << field;
  }
}

TEST_F(TimeAdTest, TheFirstFrameStartsTheIntervalFromAdTimeAndClearsTheText) {
  // With play not begun nothing counts, so the counter still holds exactly 45 after the frame that
  // sets it.
  session.startGameplay = false;
  text.text = "left over";
  TimeAdHandler& handler = Handler(45.0f);
  EXPECT_EQ(handler.timeCounter, 30.0f) << "the code default, until the first frame";
  // Set by hand to show that the first frame resets both flags and does not merely find them
  // false.
  handler.showAd = handler.textBool = true;
  Frames(1);
  EXPECT_EQ(handler.timeCounter, 45.0f);
  EXPECT_FALSE(handler.showAd);
  EXPECT_FALSE(handler.textBool);
  EXPECT_EQ(text.text, "");
}

// One reason to stand still per row: play has not begun, or it has and exactly one of the three
// endings is set.
struct SuspendedCase {
  const char* name;
  bool startGameplay, gameover, timeover, win;
};

class TimeAdSuspended : public TimeAdTest, public ::testing::WithParamInterface<SuspendedCase> {};

TEST_P(TimeAdSuspended, NothingCountsAnnouncesOrBreaks) {
  const SuspendedCase& c = GetParam();
  session.startGameplay = c.startGameplay;
  session.gameover = c.gameover;
  session.timeover = c.timeover;
  session.win = c.win;
  TimeAdHandler& handler = Handler(2.0f);
  // Equal to `adTime`, so the check below holds whether or not the first frame copies it. At 2 the
  // announcement would already be due and the break one second away, so 8 seconds are ample for
  // either to show.
  handler.timeCounter = 2.0f;
  RunSeconds(8.0);
  EXPECT_EQ(handler.timeCounter, 2.0f);
  EXPECT_FALSE(handler.showAd);
  EXPECT_FALSE(handler.textBool);
  EXPECT_EQ(text.text, "");
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(map.ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(States, TimeAdSuspended,
                         ::testing::Values(SuspendedCase{"BeforeTheStory", false, false, false,
                                                         false},
                                           SuspendedCase{"AfterAFail", true, true, false, false},
                                           SuspendedCase{"AfterTimeOver", true, false, true, false},
                                           SuspendedCase{"AfterAWin", true, false, false, true}),
                         [](const auto& c) { return std::string(c.param.name); });

// At time scale 0 the counter stands, so only a counter already due starts anything.
struct DueCase {
  // The two limits differ at their edge: the announcement needs a counter below 4, so 4.0 gives
  // none and 3.99 does, while the break starts at 1 or below, so 1.01 gives none and 1.0 does.
  const char* name;
  float counter;
  bool breaks, announces;
};

class TimeAdDue : public TimeAdTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(TimeAdDue, AtTimeScaleZeroTheCounterStandsAndOnlyWhatIsDueStarts) {
  TimeAdHandler& handler = Handler(60.0f);
  // The first frame overwrites the counter with `adTime`, so it has to pass before the case's
  // value is put in.
  Frames(1);
  world.SetTimeScale(0.0f);
  handler.timeCounter = GetParam().counter;
  // Half a second is shorter than even an offline break, which lasts one second, so a break that
  // started is still on when the flags are read.
  Frames(30);
  EXPECT_EQ(handler.timeCounter, GetParam().counter);
  EXPECT_EQ(handler.showAd, GetParam().breaks);
  EXPECT_EQ(handler.textBool, GetParam().announces);
}

INSTANTIATE_TEST_SUITE_P(Counters, TimeAdDue,
                         ::testing::Values(DueCase{"Ten", 10.0f, false, false},
                                           DueCase{"ExactlyFour", 4.0f, false, false},
                                           DueCase{"BelowFour", 3.99f, false, true},
                                           DueCase{"JustAboveOne", 1.01f, false, true},
                                           DueCase{"ExactlyOne", 1.0f, true, true},
                                           DueCase{"BelowOne", 0.5f, true, true}),
                         [](const auto& c) { return std::string(c.param.name); });

// The counter runs on game time: from 10 it falls to about 8, stays there through 20 real seconds
// at scale 0, then falls to about 7. While stopped it must be exactly equal; after 60 float steps
// only nearly.
TEST_F(TimeAdTest, ThePausedCounterGoesOnWhereItStoodOnceTimeRunsAgain) {
  TimeAdHandler& handler = Handler(10.0f);
  RunSeconds(2.0);
  world.SetTimeScale(0.0f);
  const float held = handler.timeCounter;
  RunSeconds(20.0);
  EXPECT_EQ(handler.timeCounter, held);
  world.SetTimeScale(1.0f);
  RunSeconds(1.0);
  EXPECT_NEAR(handler.timeCounter, held - 1.0f, 0.001f);
}

TEST_F(TimeAdTest, ACounterLandingOnOneStartsTheBreakAndStopsCounting) {
  TimeAdHandler& handler = Handler(60.0f);
  Frames(1);
  // The frame that brings the counter down to 1 does not start the break; the next one, which
  // finds it there, does.
  handler.timeCounter = 1.0f + kFrame;  // one frame's step left
  Frames(1);
  EXPECT_FALSE(handler.showAd);
  Frames(1);
  EXPECT_TRUE(handler.showAd);
  const float stopped = handler.timeCounter;
  Frames(20);
  EXPECT_EQ(handler.timeCounter, stopped) << "at or below 1 the counter no longer moves";
}

// The moments one interval shows, in real seconds since the handler's first frame; empty
// until seen.
struct Timeline {
  std::optional<double> announce, text3, text2, text1, textCleared;
  // The signs read for these are, in order: `showAd` set, time scale 0, the loading panel up, an
  // ad on screen, the panel gone again, and `showAd` cleared.
  std::optional<double> breakStart, stopped, loading, adShown, restored, counting;
};

// With 60 on the counter the announcement is due below 4, at about 56 s, and the break at 1, at
// about 59 s. From there the waits add up to 0.8 + 0.5 + 2 + 1 + 0.8 = 5.1 s, so counting resumes
// at about 64.1 s.
TEST_F(TimeAdTest, OnlineOneIntervalAnnouncesThenStopsTheGameForAnInterstitial) {
  ReadyManager();
  TimeAdHandler& handler = Handler(60.0f);
  Frames(1);
  const double start = Now() - kFrame;  // the first frame's step already counted
  Timeline seen;
  // Keeps the first time a condition holds. Most of them hold for many frames, and a later one
  // must not move the moment.
  auto note = [&](std::optional<double>& moment, bool now) {
    if (now && !moment) moment = Now() - start;
  };
  // The break should be over after about 64 s; the limit leaves some 6 s before the loop gives up.
  while (Now() - start < 70.0) {
    Frames(1);
    note(seen.announce, handler.textBool);
    note(seen.text3, text.text == "Ad in 3s");
    note(seen.text2, text.text == "Ad in 2s");
    note(seen.text1, text.text == "Ad in 1s");
    // The text is empty before the announcement too, so it counts as cleared only once "Ad in 1s"
    // has been seen. `restored` and `counting` wait for their earlier moment for the same reason.
    note(seen.textCleared, seen.text1 && text.text.empty());
    note(seen.breakStart, handler.showAd);
    note(seen.stopped, TimeScale() == 0.0f);
    note(seen.loading, loadingAd.ActiveSelf());
    note(seen.adShown, AdOnScreen());
    note(seen.restored, seen.loading && !loadingAd.ActiveSelf());
    note(seen.counting, seen.breakStart && !handler.showAd);
    // Checked in each frame from the panel's appearance to its removal, so the map, the sound and
    // the crosshairs may not come back for a moment in between.
    if (seen.loading && !seen.restored) {
      EXPECT_FALSE(map.ActiveSelf());
      EXPECT_TRUE(AudioPaused());
      EXPECT_FALSE(ground.ShowCrosshair);
      EXPECT_FALSE(flight.ShowCrosshair);
    }
    if (seen.counting) break;
  }
  ASSERT_TRUE(seen.counting) << "the break never ended";
  // A float counter stepped 3500 times drifts by a frame or two.
  const double drift = 3.0 * kFrame;
  EXPECT_NEAR(*seen.announce, 56.0, drift);
  // Measured from an earlier moment and not from the start, so the counter's drift stays out of it
  // and the tight tolerance will do.
  EXPECT_NEAR(*seen.text3, *seen.announce + 1.0, kTolerance);
  EXPECT_NEAR(*seen.text2, *seen.announce + 2.0, kTolerance);
  EXPECT_NEAR(*seen.text1, *seen.announce + 3.0, kTolerance);
  // This falls at about 60 s, after the game has stopped at 59.8 s, so the announcement has to
  // wait in real time: on game time the last text would stay until the clock ran again.
  EXPECT_NEAR(*seen.textCleared, *seen.announce + 4.0, kTolerance);
  EXPECT_NEAR(*seen.breakStart, 59.0, drift);
  EXPECT_NEAR(*seen.stopped, *seen.breakStart + 0.8, kTolerance);
  EXPECT_NEAR(*seen.loading, *seen.stopped + 0.5, kTolerance);
  EXPECT_NEAR(*seen.adShown, *seen.loading + 2.0, kTolerance);
  EXPECT_NEAR(*seen.restored, *seen.adShown + 1.0, kTolerance);
  EXPECT_NEAR(*seen.counting, *seen.restored + 0.8, kTolerance);

  EXPECT_EQ(TimeScale(), 1.0f);
  // Exactly `adTime`: the frame that ends the break refills the counter without yet taking a step
  // from it.
  EXPECT_EQ(handler.timeCounter, 60.0f);
  EXPECT_FALSE(handler.textBool);
  EXPECT_TRUE(map.ActiveSelf());
  EXPECT_FALSE(AudioPaused());
  EXPECT_TRUE(ground.ShowCrosshair) << "mode 3, on the water: the ground HUD is back";
  Frames(1);
  EXPECT_LT(handler.timeCounter, 60.0f) << "the next interval counts";
}

// The interval still ends in a break offline, but `showAd` is all that changes: time, map and
// panels stay as they are, and one second later the counter is refilled.
TEST_F(TimeAdTest, OfflineNothingIsAnnouncedOrShownAndTheCounterRestartsASecondLater) {
  ReadyManager();
  Offline();
  TimeAdHandler& handler = Handler(6.0f);
  std::optional<double> breakStart;
  UntilBreakEnds(handler, [&] {
    if (handler.showAd && !breakStart) breakStart = Now();
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(loadingAd.ActiveSelf());
    EXPECT_FALSE(AdOnScreen());
    EXPECT_TRUE(map.ActiveSelf());
  });
  ASSERT_TRUE(breakStart);
  EXPECT_NEAR(Now() - *breakStart, 1.0, kTolerance);
  EXPECT_EQ(handler.timeCounter, 6.0f);
  EXPECT_FALSE(handler.textBool);
}

// The network matters at two separate points, when the announcement begins and when the break
// does. Losing it in between leaves the running texts alone but keeps the panel and the ad away.
TEST_F(TimeAdTest, GoingOfflineAfterTheAnnouncementStartedKeepsItButShowsNoAd) {
  ReadyManager();
  TimeAdHandler& handler = Handler(5.0f);
  RunUntil([&] { return handler.textBool; });
  Offline();
  // "Ad in 1s" stands for about a second and may be gone when the break ends, so it is caught on
  // the way.
  bool announced = false;
  UntilBreakEnds(handler, [&] {
    announced = announced || text.text == "Ad in 1s";
    EXPECT_FALSE(loadingAd.ActiveSelf());
    EXPECT_FALSE(AdOnScreen());
  });
  EXPECT_TRUE(announced);
}

TEST_F(TimeAdTest, WithoutATextTheBreakStillHappensUnannounced) {
  ReadyManager();
  TimeAdHandler& handler = Handler(5.0f, false);
  bool shown = false;
  UntilBreakEnds(handler, [&] { shown = shown || AdOnScreen(); });
  EXPECT_TRUE(shown);
  EXPECT_EQ(text.text, "");
}

// Modes 1 and 3 get the ground HUD back, in mode 1 even with `isFly` set. Mode 2 gets the flight
// HUD if `isFly` is set and neither HUD otherwise.
struct HudCase {
  const char* name;
  int mode;
  bool isFly;
  bool groundHud, flightHud;
};

class TimeAdHud : public TimeAdTest, public ::testing::WithParamInterface<HudCase> {};

TEST_P(TimeAdHud, TheBreakGivesBackTheHudOfTheHeroAsItIsNow) {
  session.Mode = GetParam().mode;
  session.isFly = GetParam().isFly;
  ReadyManager();
  UntilBreakEnds(Handler(2.0f));
  EXPECT_EQ(ground.ShowCrosshair, GetParam().groundHud);
  EXPECT_EQ(flight.ShowCrosshair, GetParam().flightHud);
}

INSTANTIATE_TEST_SUITE_P(Heroes, TimeAdHud,
                         ::testing::Values(HudCase{"Land", 1, false, true, false},
                                           HudCase{"LandFlagFlying", 1, true, true, false},
                                           HudCase{"Water", 3, false, true, false},
                                           HudCase{"AirFlying", 2, true, false, true},
                                           HudCase{"AirOnTheGround", 2, false, false, false}),
                         [](const auto& c) { return std::string(c.param.name); });

// Whatever stopped the game during the break, its end runs the time again.
struct InterruptCase {
  const char* name;
  // 0.4 falls before the break stops the game at 0.8 s; 3.0 falls after that, with the loading
  // panel up since 1.3 s.
  double after;  // real seconds into the break
  bool won;
};

class TimeAdInterrupted : public TimeAdTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(TimeAdInterrupted, TheBreaksEndSetsTimeScaleOne) {
  ReadyManager();
  TimeAdHandler& handler = Handler(2.0f);
  RunUntil([&] { return handler.showAd; });
  RunSeconds(GetParam().after);
  session.win = GetParam().won;
  world.SetTimeScale(0.0f);
  // A win keeps a new interval from counting, but a break that has started still runs through to
  // its last step, which sets the time scale and refills the counter.
  UntilBreakEnds(handler);
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(handler.timeCounter, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Moments, TimeAdInterrupted,
                         ::testing::Values(InterruptCase{"WonBeforeTheStop", 0.4, true},
                                           InterruptCase{"PausedDuringTheAd", 3.0, false}),
                         [](const auto& c) { return std::string(c.param.name); });

// The screen hears of the break from its start to the step that runs the clock again: a lost
// focus meanwhile pauses only then, or the level would run on under the pause menu.
TEST_F(TimeAdTest, APauseAskedForDuringTheBreakComesAfterItsLastStep) {
  ReadyManager();
  TimeAdHandler& handler = Handler(2.0f);
  GamePlayScript::Static->click = &world.CreateObject("click").Add<audio::AudioSource>();
  RunUntil([&] { return handler.showAd; });
  // Asked in the break's first moments, while the time scale is still 1, so a pause carried out at
  // once would show as 0 in the next line.
  GamePlayScript::Static->PauseIfPlaying();
  EXPECT_EQ(TimeScale(), 1.0f) << "no pause in the break's first 0.8 s";
  UntilBreakEnds(handler);
  // The break's last step sets the scale to 1, and the held-back pause has set it to 0 again by
  // the end of the same frame.
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(AudioPaused());
}

}  // namespace
}  // namespace game

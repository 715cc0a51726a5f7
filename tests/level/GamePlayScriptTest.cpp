// The gameplay screen: the story panel, the popups and their guards, the clock and audio around
// them, the ad requests and their real-time waits, the unlocks of a win, and the keys.

#include "level/GamePlayScript.h"

#include "LevelFixture.h"

namespace game {
namespace {

using Hud = LevelTest::Hud;

// Adds nothing to LevelTest; it gives the screen suites below, plain and parameterised, one common
// base to derive from.
class ScreenTest : public LevelTest {};

// No frame runs here, so what is checked comes from creation alone. The second screen is added on
// a stopped clock: the scale going back to 1 is its work, and Static moves to it, so the screen
// created last is the one found there.
TEST_F(ScreenTest, ItsCreationRunsTheClockAndLowersTheMusic) {
  EXPECT_EQ(GamePlayScript::Static.Get(), &screen);
  EXPECT_FLOAT_EQ(music.volume, 0.15f);
  world.SetTimeScale(0.0f);
  auto& second = world.CreateObject("SecondScreen").Add<GamePlayScript>();
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_EQ(GamePlayScript::Static.Get(), &second);
}

// The music is looked up by object name, so renaming the object is enough to make the lookup miss.
// The second screen then reports one error, leaves the volume at 0.7 instead of lowering it to
// 0.15, and still starts the clock: the miss must not cut the rest of its creation short.
TEST_F(ScreenTest, WithoutTheMusicObjectItSaysSoAndGoesOn) {
  music.Object().SetName("Radio");
  music.volume = 0.7f;
  world.SetTimeScale(0.0f);
  world.CreateObject("SecondScreen").Add<GamePlayScript>();
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_FLOAT_EQ(music.volume, 0.7f);
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(ScreenTest, TheFirstFrameHidesTheBannerAndTheMapAndStopsTheClockOnTheStory) {
  // Paused by hand, so that the unpaused audio after the frame can be put down to that frame and
  // not to the starting state.
  audio::Audio::Of(world).SetPaused(true);
  Frames(1);
  EXPECT_FALSE(AudioPaused());
  EXPECT_EQ(TakeAds(), AdLog{"banner hidden"});
  EXPECT_FALSE(Active(map));
  EXPECT_TRUE(Active(storyPopup));
  EXPECT_EQ(TimeScale(), 0.0f);
}

struct OkCase {
  int mode;
  bool fades;      // the fade panel reveals the screen and the map shows
  bool assembles;  // the water hero's assembly starts
};

// Runs BtnOk once for each mode; the first frame has to come before it, since that frame opens the
// story panel that Ok closes.
class ScreenOkTest : public ScreenTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(ScreenOkTest, OkStartsPlayAndRevealsTheScreenByMode) {
  MakeController();  // no level stored: nothing to set up
  Session().Mode = GetParam().mode;
  Frames(1);
  // Audio and panel are first put in the opposite state of what is expected: paused audio shows
  // that Ok resumes it, and an alpha of 0 tells modes that write 1 from modes that leave the panel
  // alone.
  audio::Audio::Of(world).SetPaused(true);
  fadePanel->Get<ui::CanvasGroup>()->alpha = 0.0f;
  screen.BtnOk();
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(Active(storyPopup));
  EXPECT_FALSE(AudioPaused());
  EXPECT_EQ(fadePanel->Get<ui::CanvasGroup>()->alpha, GetParam().fades ? 1.0f : 0.0f);
  EXPECT_EQ(Active(map), GetParam().fades);
  EXPECT_EQ(Active(startAnimation), GetParam().assembles);
  EXPECT_TRUE(Session().startGameplay);
}

// Modes 1 and 2 fade in with the map, mode 3 starts the assembly instead, and mode 4 does neither,
// though the clock, the audio and startGameplay are handled alike in all four.
INSTANTIATE_TEST_SUITE_P(Modes, ScreenOkTest,
                         ::testing::Values(OkCase{1, true, false}, OkCase{2, true, false},
                                           OkCase{3, false, true}, OkCase{4, false, false}));

// The half second is bracketed: nothing at 0.45 s, the interstitial by 0.55 s. The time scale is 0
// throughout, so a wait counted in game time would not come to its end here.
TEST_F(ScreenTest, PauseHidesThePlayScreenAndAsksForTheInterstitialHalfASecondLater) {
  Play();
  // Empties the ad log of what starting play put there, so that the list compared below holds just
  // what the pause asked for. The other tests that call TakeAds without using its result do it for
  // the same reason.
  TakeAds();
  screen.BtnPause();
  EXPECT_TRUE(ClickedOnce());
  EXPECT_TRUE(AudioPaused());
  EXPECT_FALSE(Active(map));
  EXPECT_EQ(WeaponHud(), (Hud{false, false}));
  EXPECT_EQ(PopupFlags(), Only(6, 0));
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(TakeAds(), AdLog{"banner shown"});
  RunSeconds(0.45f);
  EXPECT_EQ(TakeAds(), AdLog{});
  RunSeconds(0.1f);
  EXPECT_EQ(TakeAds(), AdLog{"interstitial"});
}

// One way for a level to have ended, as a pointer to the session flag that records it, so that a
// single test body can be run for several flags.
struct Outcome {
  const char* name;
  bool GameManager::*flag;
};

class ScreenPauseAfterOutcomeTest : public ScreenTest,
                                    public ::testing::WithParamInterface<Outcome> {};

// With the outcome already set, the pause stops short of its visible part: map and weapon HUD
// stay, no popup opens, and a full second, twice the usual wait, brings neither banner nor
// interstitial.
TEST_P(ScreenPauseAfterOutcomeTest, PauseOnlyClicksPausesTheAudioAndStopsTheClock) {
  Play();
  TakeAds();
  // The plain member access binds tighter than the pointer-to-member operator, so this sets the
  // session member that the parameter's flag points to.
  Session().*GetParam().flag = true;
  screen.BtnPause();
  EXPECT_TRUE(ClickedOnce());
  EXPECT_TRUE(AudioPaused());
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(Active(map));
  EXPECT_EQ(WeaponHud(), (Hud{true, true}));
  EXPECT_EQ(PopupFlags(), Only(6, -1));
  RunSeconds(1.0f);
  EXPECT_EQ(TakeAds(), AdLog{});
}

INSTANTIATE_TEST_SUITE_P(Flags, ScreenPauseAfterOutcomeTest,
                         ::testing::Values(Outcome{"gameover", &GameManager::gameover},
                                           Outcome{"timeover", &GameManager::timeover},
                                           Outcome{"win", &GameManager::win}),
                         [](const auto& param) { return std::string(param.param.name); });

// The first value of shown is the weapon HUD of a hero on the ground, the second that of a flying
// one, in the order WeaponHud returns them.
struct ResumeCase {
  int mode;
  bool flying;
  Hud shown;
};

class ScreenResumeTest : public ScreenTest, public ::testing::WithParamInterface<ResumeCase> {};

// Pause hides the whole weapon HUD, so resuming has to work out again which half belongs to the
// hero, from the mode and isFly, instead of restoring what was there.
TEST_P(ScreenResumeTest, ResumeBringsBackPlayAndTheWeaponHudOfTheHero) {
  Session().Mode = GetParam().mode;
  Session().isFly = GetParam().flying;
  Play();
  screen.BtnPause();
  // Reading the click also clears it. Without this the click of BtnPause would still be counted
  // when the click of BtnResume is checked below.
  ClickedOnce();
  TakeAds();
  screen.BtnResume();
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(AudioPaused());
  EXPECT_TRUE(ClickedOnce());
  EXPECT_TRUE(Active(map));
  EXPECT_EQ(WeaponHud(), GetParam().shown);
  EXPECT_EQ(TakeAds(), AdLog{"banner hidden"});
  EXPECT_EQ(PopupFlags(), Only(6, -1));
}

// Mode 1 gets the ground HUD even with isFly set; the flag matters in mode 2, where a flying hero
// gets the flight HUD and one that is not flying gets none.
INSTANTIATE_TEST_SUITE_P(
    Heroes, ScreenResumeTest,
    ::testing::Values(ResumeCase{1, false, {true, false}}, ResumeCase{1, true, {true, false}},
                      ResumeCase{3, false, {true, false}}, ResumeCase{4, false, {true, false}},
                      ResumeCase{2, false, {false, false}}, ResumeCase{2, true, {false, true}}));

struct Network {
  const char* name;
  device::Reachability reachability;
  bool adPanel;  // the ad loading panel, else the plain one
};

// Sets the network state before the test body runs, because the choice between the two panels is
// made when the button is pressed. Exactly one of them must be up: the ad panel when online, the
// plain one when offline.
class ScreenLeavingTest : public ScreenTest, public ::testing::WithParamInterface<Network> {
 protected:
  void SetUp() override { device.SetReachability(GetParam().reachability); }
  void ExpectLeavingPanel() {
    EXPECT_EQ(Active(loadingAd), GetParam().adPanel);
    EXPECT_EQ(Active(loading), !GetParam().adPanel);
  }
};

// The steps add up to 1.95, 2.05, 3.90 and 4.00 seconds, so each event is caught between a check
// just before it and one just after. Online and offline share the timetable and the ad requests;
// just the panel differs.
TEST_P(ScreenLeavingTest, MenuAsksForAdsAt2SecondsAndLoadsTheMainMenuAt4OfRealTime) {
  Play();
  screen.BtnPause();
  // Lets the interstitial of the pause itself, due after half a second, go by, so that TakeAds
  // below removes it and it can't be mistaken for the one of the menu.
  RunSeconds(1.0f);
  ClickedOnce();
  TakeAds();
  screen.BtnMenu();
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(ClickedOnce());
  ExpectLeavingPanel();
  world.SetTimeScale(0.0f);  // the waits are in real time
  RunSeconds(1.95f);
  EXPECT_EQ(TakeAds(), AdLog{});
  RunSeconds(0.1f);
  EXPECT_EQ(TakeAds(), (AdLog{"banner shown", "interstitial"}));
  RunSeconds(1.85f);
  EXPECT_EQ(world.ActiveScene().name, "Land");
  RunSeconds(0.1f);
  EXPECT_EQ(world.ActiveScene().name, "0_MainMenu");
}

// The raised level is stored at the press, before any wait. The clock stays at 0 from the win on,
// so the ad at 2 seconds and the reload at 4 have to run on real time.
TEST_P(ScreenLeavingTest, NextRaisesTheLevelAndReloadsTheSceneAfterAnAdAt2And4Seconds) {
  StartLevel(1, 2);
  Play();
  screen.LevelWin();
  RunSeconds(1.0f);
  TakeAds();
  screen.BtnNextLevel();
  EXPECT_EQ(Stored("levelConditions"), 3);
  EXPECT_TRUE(ClickedOnce());
  ExpectLeavingPanel();
  EXPECT_EQ(TimeScale(), 0.0f);
  RunSeconds(1.95f);
  EXPECT_EQ(TakeAds(), AdLog{});
  RunSeconds(0.1f);
  EXPECT_EQ(TakeAds(), AdLog{"interstitial"});
  // Drops the log so far. The reloaded scene is called Land as well, so its name can't show that a
  // reload took place; a fresh build entry in the log can.
  Take();
  RunSeconds(1.85f);
  EXPECT_FALSE(Has(Take(), "build Land"));
  RunSeconds(0.1f);
  EXPECT_TRUE(Has(Take(), "build Land"));
  EXPECT_EQ(world.ActiveScene().name, "Land");
}

INSTANTIATE_TEST_SUITE_P(
    Networks, ScreenLeavingTest,
    ::testing::Values(Network{"Online", device::Reachability::ReachableViaCarrierDataNetwork, true},
                      Network{"Offline", device::Reachability::NotReachable, false}),
    [](const auto& param) { return std::string(param.param.name); });

// Unlike Menu and Next, Replay has no wait: the scene is built in the very next frame. The second
// run beforehand uses up the fail's own interstitial, so that the empty ad log at the end speaks
// for Replay alone.
TEST_F(ScreenTest, ReplayReloadsTheSceneAtOnceWithoutAnAd) {
  Play();
  screen.LevelFail();
  RunSeconds(1.0f);
  TakeAds();
  Take();
  screen.BtnReplay();
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(Active(loading));
  EXPECT_TRUE(ClickedOnce());
  EXPECT_TRUE(Has(Frame(), "build Land"));
  EXPECT_EQ(TakeAds(), AdLog{});
}

struct NextCase {
  int mode;
  int level;
  int stored;  // the mode's current level after Next
};

class ScreenNextLevelTest : public ScreenTest, public ::testing::WithParamInterface<NextCase> {};

// Checks the keys of all three modes, not just the one played, so that raising the level of the
// wrong mode shows up as a value other than 4.
TEST_P(ScreenNextLevelTest, NextRaisesTheCurrentLevelOfTheModeUpTo7) {
  // The seeding has to come before StartLevel, which sets the current level of the mode under
  // test; the other way round the 4 would replace that level.
  for (int mode = 1; mode <= 3; ++mode) Store(CurrentKey(mode), 4);
  StartLevel(GetParam().mode, GetParam().level);
  screen.BtnNextLevel();
  for (int mode = 1; mode <= 3; ++mode) {
    const int expected = mode == GetParam().mode ? GetParam().stored : 4;
    EXPECT_EQ(Stored(CurrentKey(mode)), expected) << CurrentKey(mode);
  }
}

// The level stops at 7: 6 becomes 7 and 7 stays 7, while 0 becomes 1. Mode 4 has no key in the
// loop, so its stored value is not read and the case checks that the other modes' keys all stay at
// 4.
INSTANTIATE_TEST_SUITE_P(Levels, ScreenNextLevelTest,
                         ::testing::Values(NextCase{1, 1, 2}, NextCase{1, 6, 7}, NextCase{1, 7, 7},
                                           NextCase{2, 3, 4}, NextCase{3, 6, 7}, NextCase{3, 0, 1},
                                           NextCase{4, 0, 0}));

// The counterpart of the fail test further down: the same hiding, audio and ad steps, but popup 2
// instead of 1 and no vibration checked. The clock is stopped, so the interstitial's half second
// passes in real time.
TEST_F(ScreenTest, AWinRevealsTheCanvasHidesThePlayScreenShowsItsPopupAndAsksForAds) {
  StartLevel(1, 2);
  Play();
  TakeAds();
  screen.LevelWin();
  EXPECT_TRUE(canvas->Get<ui::Canvas>()->Enabled());
  EXPECT_FALSE(Active(fadePanel));
  EXPECT_TRUE(Session().win);
  EXPECT_EQ(WeaponHud(), (Hud{false, false}));
  EXPECT_FALSE(Active(map));
  EXPECT_EQ(PopupFlags(), Only(6, 2));
  EXPECT_TRUE(AudioPaused());
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(TakeAds(), AdLog{"banner shown"});
  RunSeconds(0.45f);
  EXPECT_EQ(TakeAds(), AdLog{});
  RunSeconds(0.1f);
  EXPECT_EQ(TakeAds(), AdLog{"interstitial"});
}

struct WinPopupCase {
  int mode;
  int level;
  int popup;  // -1: none
};

class ScreenWinPopupTest : public ScreenTest, public ::testing::WithParamInterface<WinPopupCase> {};

// The popup is chosen from mode and current level together, and the whole list is compared, so a
// second popup opening by mistake fails the test too.
TEST_P(ScreenWinPopupTest, TheLastLevelHasAPopupOfItsOwn) {
  StartLevel(GetParam().mode, GetParam().level);
  Play();
  screen.LevelWin();
  EXPECT_EQ(PopupFlags(), Only(6, GetParam().popup));
}

// In modes 1 to 3 level 6 gets popup 3 and any other level tried gets popup 2, including 0, 7 and
// 99, which lie outside the playable range. Mode 4 opens none, even at 6.
INSTANTIATE_TEST_SUITE_P(Levels, ScreenWinPopupTest,
                         ::testing::Values(WinPopupCase{1, 1, 2}, WinPopupCase{1, 5, 2},
                                           WinPopupCase{1, 6, 3}, WinPopupCase{2, 6, 3},
                                           WinPopupCase{3, 4, 2}, WinPopupCase{3, 6, 3},
                                           WinPopupCase{1, 7, 2}, WinPopupCase{2, 0, 2},
                                           WinPopupCase{3, 99, 2}, WinPopupCase{4, 6, -1}));

class ScreenWinAfterOutcomeTest : public ScreenTest,
                                  public ::testing::WithParamInterface<Outcome> {};

// The canvas, the fade panel, the win flag and the clock are dealt with before the guard, the rest
// after it. So the win flag does get set beside the earlier outcome, but unlocks, popup, audio
// pause and ads are skipped.
TEST_P(ScreenWinAfterOutcomeTest, AWinAfterAFailOrTheTimeOnlyRevealsTheCanvasAndStopsTheClock) {
  StartLevel(1, 2);
  // These two values would betray either unlock: winning level 2 would raise Level to 3, and a gun
  // granted for the stored Level 2 would raise weapon from 2 to 3.
  Store("Level", 2);
  Store("weapon", 2);
  Play();
  TakeAds();
  Session().*GetParam().flag = true;
  screen.LevelWin();
  EXPECT_TRUE(canvas->Get<ui::Canvas>()->Enabled());
  EXPECT_FALSE(Active(fadePanel));
  EXPECT_TRUE(Session().win);
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(PopupFlags(), Only(6, -1));
  EXPECT_TRUE(Active(map));
  EXPECT_EQ(WeaponHud(), (Hud{true, true}));
  EXPECT_EQ(Stored("Level"), 2);
  EXPECT_EQ(Stored("weapon"), 2);
  RunSeconds(1.0f);
  EXPECT_EQ(TakeAds(), AdLog{});
  EXPECT_FALSE(AudioPaused());
}

INSTANTIATE_TEST_SUITE_P(Flags, ScreenWinAfterOutcomeTest,
                         ::testing::Values(Outcome{"gameover", &GameManager::gameover},
                                           Outcome{"timeover", &GameManager::timeover}),
                         [](const auto& param) { return std::string(param.param.name); });

// Popup 1 is the fail popup. The vibration is read from the device log, the ads from their own
// log, where the banner comes at once and the interstitial between 0.45 and 0.55 seconds later.
TEST_F(ScreenTest, AFailVibratesHidesThePlayScreenShowsItsPopupAndAsksForAds) {
  Play();
  TakeAds();
  screen.LevelFail();
  EXPECT_TRUE(canvas->Get<ui::Canvas>()->Enabled());
  EXPECT_FALSE(Active(fadePanel));
  EXPECT_TRUE(Session().gameover);
  EXPECT_TRUE(Saw("device vibrate"));
  EXPECT_EQ(WeaponHud(), (Hud{false, false}));
  EXPECT_FALSE(Active(map));
  EXPECT_EQ(PopupFlags(), Only(6, 1));
  EXPECT_TRUE(AudioPaused());
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(TakeAds(), AdLog{"banner shown"});
  RunSeconds(0.45f);
  EXPECT_EQ(TakeAds(), AdLog{});
  RunSeconds(0.1f);
  EXPECT_EQ(TakeAds(), AdLog{"interstitial"});
}

class ScreenFailAfterOutcomeTest : public ScreenTest,
                                   public ::testing::WithParamInterface<Outcome> {};

// The vibration and the gameover flag come before the guard, so they happen even on a level
// already won. Code that needs to know whether a fail counts can't go by gameover alone, as win
// may be set beside it.
TEST_P(ScreenFailAfterOutcomeTest, AFailAfterAWinOrTheTimeStillVibratesButShowsNothing) {
  Play();
  TakeAds();
  Session().*GetParam().flag = true;
  screen.LevelFail();
  EXPECT_TRUE(canvas->Get<ui::Canvas>()->Enabled());
  EXPECT_FALSE(Active(fadePanel));
  EXPECT_TRUE(Session().gameover);
  EXPECT_TRUE(Saw("device vibrate"));
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_EQ(PopupFlags(), Only(6, -1));
  EXPECT_TRUE(Active(map));
  EXPECT_EQ(WeaponHud(), (Hud{true, true}));
  RunSeconds(1.0f);
  EXPECT_EQ(TakeAds(), AdLog{});
  EXPECT_FALSE(AudioPaused());
}

INSTANTIATE_TEST_SUITE_P(Flags, ScreenFailAfterOutcomeTest,
                         ::testing::Values(Outcome{"win", &GameManager::win},
                                           Outcome{"timeover", &GameManager::timeover}),
                         [](const auto& param) { return std::string(param.param.name); });

// --- The rate prompt -------------------------------------------------------------------------

class ScreenRateTest : public ScreenTest {
 protected:
  // Wins the level `count` times; the wins on which the prompt opened.
  std::vector<int> PromptsOver(int count) {
    std::vector<int> prompts;
    // No new level is started between the wins; repeated LevelWin calls on the same scene count
    // one by one.
    for (int win = 1; win <= count; ++win) {
      screen.LevelWin();
      if (Active(popups[5])) prompts.push_back(win);
      // Closes the prompt before the next win. Left open, the prompt of win 3 would still be up at
      // win 4 and be listed again.
      screen.BtnNo();
    }
    return prompts;
  }
};

// The counter goes back to 0 when the prompt opens, which gives 3, 6 and 9 over nine wins. Two
// further wins then leave it at 2, one short of the next prompt.
TEST_F(ScreenRateTest, ThePromptOpensOnEveryThirdWinUntilThePlayerRates) {
  StartLevel(1, 1);
  Play();
  EXPECT_EQ(PromptsOver(9), (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(Session().CountForRateUs, 0);
  EXPECT_EQ(PromptsOver(2), (std::vector<int>{}));
  EXPECT_EQ(Session().CountForRateUs, 2);
}

// Two wins and a third open the prompt, which is then answered by rating. Six more wins would have
// opened it twice; instead none opens and the counter stays at 0, so wins are no longer counted at
// all.
TEST_F(ScreenRateTest, RatingClosesThePromptOpensTheStorePageAndEndsThePrompts) {
  StartLevel(1, 1);
  Play();
  PromptsOver(2);
  screen.LevelWin();
  ASSERT_TRUE(Active(popups[5]));
  screen.BtnRateUs();
  EXPECT_FALSE(Active(popups[5]));
  EXPECT_EQ(Stored("Rate"), 1);
  EXPECT_TRUE(Saw("device open address market://details?id=game.test"));
  EXPECT_EQ(PromptsOver(6), (std::vector<int>{}));
  EXPECT_EQ(Session().CountForRateUs, 0);
}

// The rating is stored before the first win, as it would be after a restart, so the test covers
// the stored value and not something remembered from pressing the button.
TEST_F(ScreenRateTest, AStoredRatingNeverCountsWins) {
  Store("Rate", 1);
  StartLevel(1, 1);
  Play();
  EXPECT_EQ(PromptsOver(6), (std::vector<int>{}));
  EXPECT_EQ(Session().CountForRateUs, 0);
}

// --- Unlocks ---------------------------------------------------------------------------------

struct Progress {
  int level;  // "Level"
  int levelM2;
  int levelM3;
  int weapon;
  // Compares all four values at once, so an unlock that touches the wrong mode's level fails the
  // case as surely as a missing one.
  friend bool operator==(const Progress&, const Progress&) = default;
  // Lets googletest print the values when a case fails; without it the failure would show the raw
  // bytes of the struct.
  friend std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "Level " << p.level << ", LevelM2 " << p.levelM2 << ", LevelM3 " << p.levelM3
               << ", weapon " << p.weapon;
  }
};

// The stored progress before and after one win of level current in mode. The name becomes part of
// the test name, so it must be unique and made of letters and digits.
struct UnlockCase {
  const char* name;
  int mode;
  int current;
  Progress before;
  Progress after;
};

class ScreenUnlockTest : public ScreenTest, public ::testing::WithParamInterface<UnlockCase> {
 protected:
  Progress StoredProgress() {
    return {Stored("Level"), Stored("LevelM2"), Stored("LevelM3"), Stored("weapon")};
  }
};

// The order matters: the level opens first and the guns look at the result. In the first case
// Level goes from 1 to 2, which then matches weapon 2 and gives gun 3; with the guns first, 2
// would be compared with 1 and nothing gained.
TEST_P(ScreenUnlockTest, AWinOpensTheNextLevelOfTheModeThenTheGunsByTheLandProgress) {
  const UnlockCase& c = GetParam();
  Store("Level", c.before.level);
  Store("LevelM2", c.before.levelM2);
  Store("LevelM3", c.before.levelM3);
  Store("weapon", c.before.weapon);
  StartLevel(c.mode, c.current);
  Play();
  screen.LevelWin();
  EXPECT_EQ(StoredProgress(), c.after);
}

// In these cases a gun is gained where weapon equals Level after the unlock, up to 5. Land4
// reaches Level 5 with weapon 5 and gets 6; Land5 reaches 6 with weapon 5 and gets none. Weapon 0
// matches no level and stays 0. Air, water and the boss stage use the land Level for this too, and
// a level opens only if the one won is the furthest stored for its mode.
INSTANTIATE_TEST_SUITE_P(
    Wins, ScreenUnlockTest,
    ::testing::Values(
        UnlockCase{"Land1OpensLevel2AndAThirdGun", 1, 1, {1, 6, 6, 2}, {2, 6, 6, 3}},
        UnlockCase{"Land2OpensLevel3AndAFourthGun", 1, 2, {2, 6, 6, 3}, {3, 6, 6, 4}},
        UnlockCase{"Land4OpensLevel5AndASixthGun", 1, 4, {4, 6, 6, 5}, {5, 6, 6, 6}},
        UnlockCase{"Land5OpensLevel6ButNoGun", 1, 5, {5, 6, 6, 5}, {6, 6, 6, 5}},
        UnlockCase{"Land6OpensNothing", 1, 6, {6, 6, 6, 6}, {6, 6, 6, 6}},
        UnlockCase{"AnOldLevelOpensNothingAndNoGunWithoutOne", 1, 3, {5, 6, 6, 0}, {5, 6, 6, 0}},
        UnlockCase{"AnOldLevelStillGivesTheGunOfTheStoredLevel", 1, 3, {5, 6, 6, 5}, {5, 6, 6, 6}},
        UnlockCase{"AReplayGivesNoGunPastTheStoredLevel", 1, 1, {3, 6, 6, 4}, {3, 6, 6, 4}},
        UnlockCase{"NoGunBeforeTheWeaponScreenRan", 1, 1, {1, 6, 6, 0}, {2, 6, 6, 0}},
        UnlockCase{"ALevelPastTheLastOpensNothing", 1, 7, {6, 6, 6, 6}, {6, 6, 6, 6}},
        UnlockCase{"AirOpensItsOwnLevel", 2, 3, {1, 3, 6, 2}, {1, 4, 6, 2}},
        UnlockCase{"AirGivesTheGunOfTheLandProgress", 2, 6, {3, 6, 6, 3}, {3, 6, 6, 4}},
        UnlockCase{"WaterOpensItsOwnLevel", 3, 5, {1, 6, 5, 2}, {1, 6, 6, 2}},
        UnlockCase{"WaterOnAnOldLevelOpensNothing", 3, 2, {1, 6, 5, 2}, {1, 6, 5, 2}},
        UnlockCase{"TheBossStageOnlyGivesGuns", 4, 0, {4, 5, 5, 4}, {4, 5, 5, 5}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- Keys ------------------------------------------------------------------------------------

TEST_F(ScreenTest, TheOAndNKeysActAsOkAndNext) {
  // No win comes before the N key here, so it acts in the middle of play just as BtnNextLevel does
  // when called directly.
  StartLevel(1, 2);
  Frames(1);
  Press("O");
  EXPECT_FALSE(Active(storyPopup));
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(Active(map));
  Press("N");
  EXPECT_EQ(Stored("levelConditions"), 3);
  EXPECT_TRUE(Active(loadingAd));
}

// Tests the key by hand instead of with Press, to hold it down: ten frames of holding must not
// toggle the menu back and forth.
TEST_F(ScreenTest, TheBackKeyPausesOnTheFrameItGoesDownAndResumesOnItsNextPress) {
  Play();
  input.SetKey("Escape", true);
  Frames(1);
  EXPECT_EQ(PopupFlags(), Only(6, 0));
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(ClickedOnce());
  Frames(10);  // held: nothing more
  EXPECT_FALSE(ClickedOnce());
  EXPECT_EQ(PopupFlags(), Only(6, 0));
  // The release needs a frame of its own, so that the next press is seen as the key going down
  // again.
  input.SetKey("Escape", false);
  Frames(1);
  Press("Escape");
  EXPECT_EQ(PopupFlags(), Only(6, -1));
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_TRUE(Active(map));
}

// PauseIfPlaying is one-way, where the back key toggles. A second call on the pause menu must do
// nothing, or losing the focus twice would set the level running behind the player's back.
TEST_F(ScreenTest, ALostFocusPausesPlayAndNeverResumesIt) {
  Play();
  screen.PauseIfPlaying();
  EXPECT_EQ(PopupFlags(), Only(6, 0));
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(ClickedOnce());
  screen.PauseIfPlaying();
  Frames(1);
  EXPECT_EQ(PopupFlags(), Only(6, 0)) << "still on the pause menu";
  EXPECT_FALSE(ClickedOnce());
}

// A state in which a pause must be refused. The step takes the fixture as a LevelTest, since the
// cases are built outside any test and reach its objects through that reference.
struct NoPauseCase {
  const char* name;
  std::function<void(LevelTest&)> arrange;
};

class ScreenBackKeyIgnoredTest : public ScreenTest,
                                 public ::testing::WithParamInterface<NoPauseCase> {};

// Compares with a snapshot taken after the arranging instead of with fixed values, because the
// states differ: the story panel leaves the clock running here, while a win popup has stopped it.
TEST_P(ScreenBackKeyIgnoredTest, NeitherTheBackKeyNorALostFocusPauses) {
  Play();
  GetParam().arrange(*this);
  const float scale = TimeScale();
  const std::vector<bool> shown = PopupFlags();
  ClickedOnce();
  Press("Escape");
  screen.PauseIfPlaying();
  EXPECT_EQ(PopupFlags(), shown);
  EXPECT_EQ(TimeScale(), scale);
  EXPECT_FALSE(ClickedOnce());
}

// Apart from the win popup, each case sets a single condition on a level that is otherwise
// playing, so a guard that is dropped fails the case named after it.
INSTANTIATE_TEST_SUITE_P(
    States, ScreenBackKeyIgnoredTest,
    ::testing::Values(
        NoPauseCase{"OnTheStory", [](LevelTest& level) { level.storyPopup->SetActive(true); }},
        NoPauseCase{"OnceWon", [](LevelTest&) { GameManager::Instance().win = true; }},
        NoPauseCase{"OnceFailed", [](LevelTest&) { GameManager::Instance().gameover = true; }},
        NoPauseCase{"OnceTimeIsUp", [](LevelTest&) { GameManager::Instance().timeover = true; }},
        NoPauseCase{"OnceTheOutcomeIsDecided",
                    [](LevelTest& level) { level.zeroAlphaImage->SetActive(true); }},
        NoPauseCase{"DuringAnAdBreak", [](LevelTest& level) { level.screen.AdBreakStarted(); }},
        NoPauseCase{"WhileThePauseButtonIsHidden",
                    [](LevelTest& level) { level.pauseButton->SetActive(false); }},
        NoPauseCase{"OnAWinPopup", [](LevelTest& level) { level.screen.LevelWin(); }}),
    [](const auto& param) { return std::string(param.param.name); });

// The break's last step runs the clock again: a pause of ours waits for it, or the level would
// run on under the pause menu.
TEST_F(ScreenTest, AFocusLostDuringAnAdBreakPausesOnceTheBreakEnds) {
  // While the break lasts, neither the lost focus nor the back key shows any effect. The lost
  // focus is remembered, and AdBreakEnded turns it into an ordinary pause, click included.
  Play();
  screen.AdBreakStarted();
  screen.PauseIfPlaying();
  Press("Escape");
  EXPECT_EQ(PopupFlags(), Only(6, -1));
  EXPECT_FALSE(ClickedOnce());
  screen.AdBreakEnded();
  EXPECT_EQ(PopupFlags(), Only(6, 0));
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_TRUE(ClickedOnce());
}

// Three breaks in a row: one without a lost focus, one with it but with the level won before the
// end, and one to show that the second break's lost focus was not carried over.
TEST_F(ScreenTest, AnAdBreakEndsWithoutAPauseUnlessTheFocusWasLostAndPlayStillRuns) {
  Play();
  screen.AdBreakStarted();
  screen.AdBreakEnded();
  EXPECT_EQ(PopupFlags(), Only(6, -1));
  screen.AdBreakStarted();
  screen.PauseIfPlaying();
  Session().win = true;
  screen.AdBreakEnded();
  EXPECT_EQ(PopupFlags(), Only(6, -1));
  // Play has to count as running again, otherwise the win would hold back the pause and hide a
  // lost focus that was still remembered.
  Session().win = false;
  screen.AdBreakStarted();
  screen.AdBreakEnded();
  EXPECT_EQ(PopupFlags(), Only(6, -1)) << "a focus lost in an earlier break is forgotten";
  Press("Escape");
  EXPECT_EQ(PopupFlags(), Only(6, 0)) << "the back key pauses again after the break";
}

// A scene whose popup list ends before the pause menu: pausing reads nothing past its end.
TEST_F(ScreenTest, WithoutAPauseMenuTheBackKeyAndALostFocusStillStopTheClock) {
  // Swapping with an empty temporary also gives up the storage. A plain clear would keep the
  // buffer, and a read past the end could then find old entries and go unnoticed.
  std::vector<engine::ObjectRef>().swap(screen.popups);
  Play();
  // The second press pauses and clicks again instead of resuming, since resuming depends on the
  // pause menu being open.
  for (int press = 0; press < 2; ++press) {
    Press("Escape");
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(ClickedOnce()) << "no pause menu to resume from";
  }
  screen.PauseIfPlaying();
  EXPECT_TRUE(ClickedOnce());
  EXPECT_EQ(PopupFlags(), Only(6, -1));
}

struct LeaveCase {
  const char* name;
  std::function<void(LevelTest&)> leave;
};

class ScreenBackKeyLeavingTest : public ScreenTest,
                                 public ::testing::WithParamInterface<LeaveCase> {};

// Starts from the pause menu, where the back key would normally resume. Once a way out has been
// chosen the press must be ignored, or play would go on under the loading panel until the scene
// changes.
TEST_P(ScreenBackKeyLeavingTest, TheBackKeyDoesNotResumeWhileTheLevelIsBeingLeft) {
  Play();
  Press("Escape");
  GetParam().leave(*this);
  ClickedOnce();
  Press("Escape");
  EXPECT_FALSE(ClickedOnce());
  EXPECT_EQ(PopupFlags(), Only(6, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ScreenBackKeyLeavingTest,
    ::testing::Values(LeaveCase{"Menu", [](LevelTest& level) { level.screen.BtnMenu(); }},
                      LeaveCase{"NextByItsKey", [](LevelTest& level) { level.Press("N"); }}),
    [](const auto& param) { return std::string(param.param.name); });

class ScreenOutOfRangeTest : public ScreenTest, public ::testing::WithParamInterface<int> {};

// Runs a whole visit, from the controller's setup through play and pause to the menu, with a level
// number that has no entry. The 4.1 seconds take it just past the menu's 4-second wait.
TEST_P(ScreenOutOfRangeTest, ALevelOutsideTheListsStillPlaysPausesAndLeaves) {
  StartLevel(1, GetParam());
  MakeController();
  Play();
  Press("Escape");
  EXPECT_EQ(PopupFlags(), Only(6, 0));
  screen.BtnMenu();
  RunSeconds(4.1f);
  EXPECT_EQ(world.ActiveScene().name, "0_MainMenu");
}

// One below the first level, one past the sixth, one far beyond and a negative one, which would
// turn into a huge index if converted to an unsigned type unchecked.
INSTANTIATE_TEST_SUITE_P(Levels, ScreenOutOfRangeTest, ::testing::Values(0, 7, 99, -1));

// The two calls are not opposites: the first hides the map, while the second is checked for
// resuming the audio.
TEST_F(ScreenTest, TheMapAndAudioSwitches) {
  screen.ColorChangeToZero();
  EXPECT_FALSE(Active(map));
  audio::Audio::Of(world).SetPaused(true);
  screen.ColorChangeToOne();
  EXPECT_FALSE(AudioPaused());
}

}  // namespace
}  // namespace game

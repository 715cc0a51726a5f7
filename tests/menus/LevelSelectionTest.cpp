// The level selection: the starting progress, the lock loops (which read the store again at each
// step), the outline of the current level, and what Start stores and loads for each mode.

#include "menus/LevelSelection.h"

#include <climits>
#include <string>

#include "MenuFixture.h"
#include "platform/audio/Audio.h"

namespace game {
namespace {

// A lock that, as it opens, unlocks one more land level: shows that the loop reads the stored
// value again before each comparison.
class UnlockingLock : public engine::Behaviour {
 public:
  // Runs as the loop hides this lock. With 1 stored, opening the first lock makes it 2, which lets
  // a loop that reads the store again go on to the second.
  void OnDisabled() override { ProgressStore::SetLevelNumber(ProgressStore::GetLevelNumber() + 1); }
};

class LevelSelectionTest : public MenuTest {
 protected:
  // `startLocked` is left unset here, so most tests also show that the screen works without it.
  LevelSelectionTest() {
    screen.modes = modes;
    screen.locksM1 = locks[0];
    screen.locksM2 = locks[1];
    screen.locksM3 = locks[2];
    screen.outlinesM1 = outlines[0];
    screen.outlinesM2 = outlines[1];
    screen.outlinesM3 = outlines[2];
    screen.loadingMenu = loadingMenu;
    screen.Filling = MakeBar("Filling");
    screen.loadingAd = loadingAd;
    screen.FillingAd = MakeBar("FillingAd");
    screen.click = &click;
  }

  // The screen reads the mode and the store in this first frame, so whatever a test wants it to
  // find must be stored before the call.
  void StartInMode(int mode) {
    GameManager::Instance().Mode = mode;
    Frames(1);
  }
  // How many locks of a mode are open.
  int Open(int mode) const {
    int open = 0;
    // An active lock is a closed one, so the inactive ones are counted. The lists start at 0 and
    // the modes at 1, and mode 4 has no list, so only 1 to 3 may be passed.
    for (const auto& lock : locks[static_cast<size_t>(mode - 1)]) open += Active(lock) ? 0 : 1;
    return open;
  }
  // Stops the sound after looking, so the next call reports only a click made since this one.
  bool ClickedOnce() {
    const bool played = click.IsPlaying();
    click.Stop();
    return played;
  }

  audio::AudioSource& music = MakeSound("AudioSource");
  // All modes and outlines start hidden and all locks shown, so whatever a test finds otherwise is
  // the screen's doing.
  std::vector<engine::ObjectRef> modes = MakeObjects("Mode", 4, false);
  std::vector<std::vector<engine::ObjectRef>> locks{MakeObjects("LandLock", 6, true),
                                                    MakeObjects("AirLock", 6, true),
                                                    MakeObjects("WaterLock", 6, true)};
  std::vector<std::vector<engine::ObjectRef>> outlines{MakeObjects("LandOutline", 6, false),
                                                       MakeObjects("AirOutline", 6, false),
                                                       MakeObjects("WaterOutline", 6, false)};
  engine::ObjectRef loadingMenu = MakeObject("LoadingMenu", false);
  engine::ObjectRef loadingAd = MakeObject("LoadingAd", false);
  LevelSelection& screen = world.CreateObject("LevelSelection").Add<LevelSelection>();
};

TEST_F(LevelSelectionTest, ItsStartFreesTimeAndSoundThatTheLevelLeftStopped) {
  // The state a paused or finished level leaves behind; kept, it would hold up the menu's own
  // waits and silence its sounds.
  world.SetTimeScale(0.0f);
  audio::Audio::Of(world).SetPaused(true);
  StartInMode(1);
  EXPECT_EQ(world.Time().timeScale, 1.0f);
  EXPECT_FALSE(audio::Audio::Of(world).Paused());
}

TEST_F(LevelSelectionTest, TheFirstVisitWritesTheStartingProgressAndOpensEveryModesLocks) {
  StartInMode(1);
  // Land starts with one level open, air and water with all six, and level 1 is the current one in
  // each.
  const std::pair<const char*, int> kStarting[] = {
      {"Level", 1},           {"LevelM2", 6},           {"LevelM3", 6},
      {"levelConditions", 1}, {"levelConditionsM2", 1}, {"levelConditionsM3", 1}};
  for (const auto& [key, value] : kStarting) EXPECT_EQ(Stored(key), value) << key;
  EXPECT_EQ(Open(1), 1);
  // The locks of all three modes are opened although only mode 1 was entered.
  EXPECT_EQ(Open(2), 6);
  EXPECT_EQ(Open(3), 6);
  EXPECT_EQ(ActiveFlags(modes), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(ActiveFlags(outlines[0]), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(device.GetSleepTimeout(), device::SleepTimeout::NeverSleep);
  EXPECT_EQ(music.volume, 1.0f);
}

// Starting values go only into keys that are missing. Here three locks open for land and two for
// air, and the stored current level 2 puts the air outline at index 1.
TEST_F(LevelSelectionTest, StoredProgressIsNeitherRaisedNorLowered) {
  Store("Level", 3);
  Store("LevelM2", 2);
  Store("levelConditionsM2", 2);
  Store("levelConditionsM3", 6);  // the last level is a level like any other
  StartInMode(2);
  EXPECT_EQ(Stored("levelConditionsM3"), 6);
  EXPECT_EQ(Stored("Level"), 3);
  EXPECT_EQ(Stored("LevelM2"), 2);
  EXPECT_EQ(Open(1), 3);
  EXPECT_EQ(Open(2), 2);
  EXPECT_EQ(ActiveFlags(outlines[1]), (std::vector<bool>{false, true, false, false, false, false}));
}

TEST_F(LevelSelectionTest, TheLockLoopReadsTheStoreAgainBeforeEachStep) {
  Store("Level", 1);
  for (const auto& lock : locks[0]) lock->Add<UnlockingLock>();
  StartInMode(1);
  // Each opened lock raised "Level" by one, so the loop went on to the end of the array and
  // then stopped when its index ran out of locks, however high the value had climbed.
  EXPECT_EQ(Open(1), 6);
}

// A stored level outside 1 to 6 (written by hand, or by another program) is started afresh as
// on the first visit, with one error line: it neither locks the mode for good nor stalls the
// screen, and nothing else stored changes.
struct StoredOutside {
  const char* name;
  int mode;
  const char* key;
  int stored;
  // 1 for all the keys used below except "LevelM3", which goes back to 6.
  int startedAs;  // the first visit's value

  // Found by GoogleTest through the argument's type, so a failing case is printed by its name and
  // not as raw bytes.
  friend void PrintTo(const StoredOutside& c, std::ostream* out) { *out << c.name; }
};

class LevelSelectionOutsideTest : public LevelSelectionTest,
                                  public ::testing::WithParamInterface<StoredOutside> {};

TEST_P(LevelSelectionOutsideTest, IsStartedAfreshAndTheModeStillStarts) {
  const StoredOutside& p = GetParam();
  const char* currentKeys[] = {"levelConditions", "levelConditionsM2", "levelConditionsM3"};
  Store("weapon", 4);
  // A valid neighbour, stored to show that putting one key right leaves the others alone.
  Store("LevelM2", 3);
  Store(p.key, p.stored);
  StartInMode(p.mode);
  EXPECT_EQ(Stored(p.key), p.startedAs);
  EXPECT_EQ(Stored("weapon"), 4);
  if (std::string(p.key) != "LevelM2") {
    EXPECT_EQ(Stored("LevelM2"), 3);
  }
  const std::vector<std::string> lines = TakeErrors();
  // Must stop the test on a mismatch, as the next check reads the first line.
  ASSERT_EQ(lines.size(), 1u);
  // For the first row the line has to contain "Level" in quotes, then -1, then the words below.
  EXPECT_NE(lines[0].find("\"" + std::string(p.key) + "\" " + std::to_string(p.stored) +
                          " is no level (1 to 6)"),
            std::string::npos)
      << lines[0];

  // Level 1 is the current one in every row, either because its key was put back to 1 or because
  // it was missing and got its starting value.
  std::vector<bool> levelOneOutlined(6, false);
  levelOneOutlined[0] = true;
  EXPECT_EQ(ActiveFlags(outlines[static_cast<size_t>(p.mode - 1)]), levelOneOutlined);
  // At least level 1 has to be open, or the Start press below would be refused.
  EXPECT_GE(Open(p.mode), 1);
  screen.BtnStart();
  EXPECT_TRUE(ClickedOnce());
  EXPECT_EQ(Stored(currentKeys[p.mode - 1]), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Values, LevelSelectionOutsideTest,
    ::testing::Values(StoredOutside{"LandLevelBelowOne", 1, "Level", -1, 1},
                      StoredOutside{"LandLevelLowest", 1, "Level", INT_MIN, 1},
                      StoredOutside{"WaterLevelFarPastSix", 3, "LevelM3", 10'000'000, 6},
                      StoredOutside{"LandCurrentSeven", 1, "levelConditions", 7, 1},
                      StoredOutside{"AirCurrentHighest", 2, "levelConditionsM2", INT_MAX, 1},
                      StoredOutside{"WaterCurrentLowest", 3, "levelConditionsM3", INT_MIN, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LevelSelectionTest, ALockedLevelCanBeOutlinedButNotStarted) {
  StartInMode(1);
  // Only level 1 is open on a first visit. Choosing level 3 still clicks and moves the outline; it
  // is Start that refuses, without a click, a stored level or a panel.
  screen.BtnLevel(3);
  EXPECT_TRUE(ClickedOnce());
  EXPECT_EQ(ActiveFlags(outlines[0]), (std::vector<bool>{false, false, true, false, false, false}));
  screen.BtnStart();
  EXPECT_FALSE(ClickedOnce());
  EXPECT_EQ(Stored("levelConditions"), 1);
  EXPECT_FALSE(Active(loadingAd));
  EXPECT_FALSE(Active(loadingMenu));
  // Longer than the 4 s Start waits before loading, so a load that was scheduled after all would
  // show.
  RunSeconds(5.0f);
  EXPECT_EQ(world.ActiveScene().name, "");
}

// Start looks unavailable exactly where it would refuse: on a locked level of the mode.
TEST_F(LevelSelectionTest, StartLooksUnavailableWhileALockedLevelIsOutlined) {
  // Starts visible, so the first check proves that the screen itself hides it when it opens,
  // before any level is pressed.
  const engine::ObjectRef startLocked = MakeObject("StartLocked", true);
  screen.startLocked = startLocked;
  Store("Level", 2);
  StartInMode(1);
  EXPECT_FALSE(Active(startLocked)) << "the current level is open";
  screen.BtnLevel(3);
  EXPECT_TRUE(Active(startLocked));
  screen.BtnLevel(2);
  EXPECT_FALSE(Active(startLocked));
}

TEST_F(LevelSelectionTest, TheBossStageNeverLooksLocked) {
  const engine::ObjectRef startLocked = MakeObject("StartLocked", true);
  screen.startLocked = startLocked;
  StartInMode(4);
  // The first visit opens one land level and six in air and water; the boss stage goes by none of
  // these and keeps Start available.
  screen.BtnLevel(6);
  EXPECT_FALSE(Active(startLocked));
}

struct ModeStart {
  const char* name;
  int mode;
  const char* currentKey;  // nullptr: nothing is stored
  const char* scene;
};

class LevelSelectionStartTest : public LevelSelectionTest,
                                public ::testing::WithParamInterface<ModeStart> {};

TEST_P(LevelSelectionStartTest, StartStoresTheLevelAtOnceAndLoadsTheModesSceneFrom4Seconds) {
  const ModeStart& p = GetParam();
  // Opens level 2 for land, which otherwise starts with level 1 alone; air and water have it open
  // from the first visit.
  Store("Level", 2);
  StartInMode(p.mode);
  screen.BtnLevel(2);
  // Choosing the level clicked as well, and that sound must not pass for the one made by Start.
  click.Stop();
  screen.BtnStart();
  EXPECT_TRUE(ClickedOnce());
  // The level is in the store right after the press, before the wait for the scene begins.
  if (p.currentKey) {
    EXPECT_EQ(Stored(p.currentKey), 2);
  }
  EXPECT_TRUE(Active(loadingAd));
  // Just short of the 4 s wait, so nothing may have loaded yet; the next 0.4 s take it to 4.35 s,
  // past the wait.
  RunSeconds(3.95f);
  EXPECT_EQ(world.ActiveScene().name, "");
  RunSeconds(0.4f);
  EXPECT_EQ(world.ActiveScene().name, p.scene);
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelSelectionStartTest,
                         ::testing::Values(ModeStart{"Land", 1, "levelConditions", "Land"},
                                           ModeStart{"Air", 2, "levelConditionsM2", "Air"},
                                           ModeStart{"Water", 3, "levelConditionsM3", "Water"},
                                           ModeStart{"Boss", 4, nullptr, "4_GamePlay"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(LevelSelectionTest, TheBossStageOutlinesNothingAndAnUnknownModeStartsNothing) {
  StartInMode(4);
  EXPECT_EQ(ActiveFlags(modes), (std::vector<bool>{false, false, false, true}));
  for (const auto& modeOutlines : outlines) {
    EXPECT_EQ(ActiveFlags(modeOutlines), std::vector<bool>(6, false));
  }
  // Changed after the screen has started, so it is the press itself that must look at the mode and
  // do nothing for one it does not know.
  GameManager::Instance().Mode = 7;
  screen.BtnStart();
  EXPECT_FALSE(ClickedOnce());
  EXPECT_FALSE(Active(loadingAd));
}

// The panel depends on the network at the time of the press: the same press with a connection
// shows `loadingAd` instead, as the tests above expect.
TEST_F(LevelSelectionTest, WithoutANetworkThePlainPanelShows) {
  device.SetReachability(device::Reachability::NotReachable);
  StartInMode(3);
  screen.BtnStart();
  EXPECT_TRUE(Active(loadingMenu));
  EXPECT_FALSE(Active(loadingAd));
}

TEST_F(LevelSelectionTest, TheBackKeyDuringTheWaitLeavesAndTheLevelStaysStored) {
  StartInMode(3);
  // Open without any preparation, since water starts with six levels.
  screen.BtnLevel(5);
  screen.BtnStart();
  // Well inside the 4 s wait, so the key leaves before the level's scene would load. The level was
  // stored at the press and leaving does not take it back.
  RunSeconds(1.0f);
  HoldBack(true);
  Frames(1);
  EXPECT_EQ(world.ActiveScene().name, "1_ModeSelection");
  EXPECT_EQ(Stored("levelConditionsM3"), 5);
}

TEST_F(LevelSelectionTest, ALevelOutsideOneToSixIsRefused) {
  StartInMode(1);
  // Refused with one error line and no click. The earlier choice stays, which is why the Start
  // press below still works and stores 1.
  screen.BtnLevel(0);
  EXPECT_FALSE(ClickedOnce());
  EXPECT_EQ(TakeErrors().size(), 1u);
  screen.BtnStart();  // still level 1
  EXPECT_TRUE(ClickedOnce());
  EXPECT_EQ(Stored("levelConditions"), 1);
}

}  // namespace
}  // namespace game

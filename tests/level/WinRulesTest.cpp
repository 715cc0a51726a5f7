/*
 * Plays levels by writing kills into the shared session and checks when the win is declared,
 * handed over and shown. A test calls `Play` with a mode and level, sets `EnemyCounter` and runs
 * frames; `CheckLevelCompletion` then compares the count with `WinThreshold`. A win is declared at
 * once or through a pending "SetBool" call, and a pending "GameWin" call hands it over 3 s later.
 * Both waits run on game time, so at time scale 0 they stand still. The kill label is checked
 * against the same thresholds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/CheckLevelCompletion.h"
#include "level/KillCounter.h"
#include "level/LevelRulesFixture.h"
#include "level/WaterCollision.h"
#include "level/WinTable.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

class WinRulesTest : public LevelRulesTest {
 protected:
  CheckLevelCompletion& rules = world.CreateObject("rules").Add<CheckLevelCompletion>();

  bool Declared() const { return Session().win; }
  // Looks at the scheduled call itself, so the hand-over can be followed without a screen to
  // receive it.
  bool HandOverPending() const { return rules.HasPendingCall("GameWin"); }
  bool DeclarationPending() const { return rules.HasPendingCall("SetBool"); }
};

// Level 6 is won by one kill in each of the three modes, but only modes 1 and 2 delay the
// declaration there; mode 3 declares it at once.
struct WinCase {
  int mode;
  int level;
  int kills;
  bool delayed;  // declared 3 s after the kill
};

std::string Name(const WinCase& c) {
  static const char* const kModes[] = {"Land", "Air", "Water"};
  // Modes count from 1 and the array from 0, so only modes 1 to 3 may be named here: mode 3, level
  // 4 gives "WaterLevel4".
  return std::string(kModes[c.mode - 1]) + "Level" + std::to_string(c.level);
}

class EveryLevel : public WinRulesTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(EveryLevel, OneKillShortIsNoWinAndTheThresholdDeclaresItThenHandsOver) {
  const WinCase c = GetParam();
  Play(c.mode, c.level);
  EXPECT_EQ(WinThreshold(c.mode, c.level), c.kills);
  Session().EnemyCounter = c.kills - 1;
  Frames(10);
  EXPECT_FALSE(Declared());
  EXPECT_FALSE(DeclarationPending());

  Session().EnemyCounter = c.kills;
  Frames(1);
  if (c.delayed) {
    EXPECT_FALSE(Declared());
    EXPECT_TRUE(DeclarationPending());
    // The call was scheduled in the frame above, and 3 s are 180 frames from there: still waiting
    // after 179, due with the next.
    Frames(179);
    EXPECT_FALSE(Declared()) << "not before 3 s of game time";
    Frames(1);
  }
  EXPECT_TRUE(Declared());
  // The overlay comes up and both HUDs go with the declaration itself, not with the hand-over 3 s
  // later.
  EXPECT_TRUE(OverlayUp());
  EXPECT_FALSE(HudShown());
  EXPECT_FALSE(FlightHudShown());
  EXPECT_TRUE(HandOverPending());
  EXPECT_FALSE(DeclarationPending()) << "scheduled once, not once a frame";
  Frames(179);
  EXPECT_TRUE(HandOverPending());
  Frames(1);
  EXPECT_FALSE(HandOverPending()) << "LevelWin 3 s after the declaration, and only once";
}

INSTANTIATE_TEST_SUITE_P(
    WinTable, EveryLevel,
    ::testing::Values(WinCase{1, 1, 8, false}, WinCase{1, 2, 11, false}, WinCase{1, 3, 15, false},
                      WinCase{1, 4, 17, false}, WinCase{1, 5, 20, false}, WinCase{1, 6, 1, true},
                      WinCase{2, 1, 4, false}, WinCase{2, 2, 6, false}, WinCase{2, 3, 8, false},
                      WinCase{2, 4, 10, false}, WinCase{2, 5, 12, false}, WinCase{2, 6, 1, true},
                      WinCase{3, 1, 4, false}, WinCase{3, 2, 6, false}, WinCase{3, 3, 10, false},
                      WinCase{3, 4, 10, false}, WinCase{3, 5, 11, false}, WinCase{3, 6, 1, false}),
    [](const auto& param) { return Name(param.param); });

// Between the declaration and its popup the hero can still walk or ride into the water: the win
// stands, its popup comes on time and the progress of a win is stored.
class WaterAfterTheWin : public WinRulesTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WaterAfterTheWin, TheWaterFailsNothingAndTheWinPopupComes) {
  const WinCase c = GetParam();
  // Enough for the two rows below, which use modes 1 and 3 only.
  const char* const unlockedKey = c.mode == 1 ? "Level" : "LevelM3";
  store->SetInt(unlockedKey, c.level);
  auto& water = world.CreateObject("water").Add<WaterCollision>();
  Play(c.mode, c.level);
  Frames(1);
  Session().EnemyCounter = c.kills;
  Frames(1);
  ASSERT_TRUE(Declared());
  // Called directly, so the hero touches the water right after the declaration, without depending
  // on movement or physics.
  water.OnTriggerEnter(hero);
  EXPECT_FALSE(Session().gameover);
  EXPECT_FALSE(screen->popups[1]->ActiveSelf());
  EXPECT_EQ(world.Time().timeScale, 1.0f);
  Frames(180);
  // The last level has a win popup of its own, at index 3; index 1 is the popup of a fail.
  EXPECT_TRUE(screen->popups[c.level == 6 ? 3 : 2]->ActiveSelf());
  EXPECT_EQ(world.Time().timeScale, 0.0f);
  // A win unlocks the next level but nothing past 6: level 1 stores 2, level 6 leaves 6.
  EXPECT_EQ(store->GetInt(unlockedKey), std::min(c.level + 1, 6));
}

INSTANTIATE_TEST_SUITE_P(PondAndSea, WaterAfterTheWin,
                         ::testing::Values(WinCase{1, 1, 8, false}, WinCase{3, 6, 1, false}),
                         [](const auto& param) { return Name(param.param); });

TEST(WinTable, HasNoThresholdForTheBossStageOrALevelOutsideOneToSix) {
  for (int level = 1; level <= 6; ++level) {
    EXPECT_EQ(WinThreshold(4, level), std::nullopt) << level;
    EXPECT_EQ(WinThreshold(0, level), std::nullopt) << level;
  }
  for (int mode = 1; mode <= 3; ++mode) {
    for (int level : {0, -1, 7, 99}) {
      EXPECT_EQ(WinThreshold(mode, level), std::nullopt) << mode << " " << level;
    }
  }
}

TEST(LevelRuleTypes, AreThereForSceneFilesWithTheirFields) {
  engine::TypeRegistry registry;
  engine::AddRegisteredTypes(registry);
  const std::vector<std::pair<const char*, std::vector<const char*>>> types{
      {"CheckLevelCompletion", {}},
      {"TimeHandler", {"timer", "startTime", "timeover"}},
      {"LandHealthController", {"filling"}},
      {"AirHealthController", {"filling"}},
      {"WaterHealthController", {"filling"}},
      {"HealthPickup", {"health"}},
      {"WaterCollision", {}},
      {"BossHealth", {"filling", "m_Player_health", "MaxHealth"}},
      {"CollisionScript", {"next"}},
      {"KillCounter", {"text"}},
  };
  for (const auto& [name, fields] : types) {
    const engine::TypeInfo* type = registry.Find(name);
    // Stops the test here, since the lines below read through the pointer.
    ASSERT_NE(type, nullptr) << name;
    // Together with the lookup of each name this pins the exact set, so a field added to a type
    // must be added to the list as well.
    EXPECT_EQ(type->fields.size(), fields.size()) << name;
    for (const char* field : fields)
      EXPECT_NE(type->FindField(field), nullptr) << name << "." << field;
  }
}

TEST_F(WinRulesTest, ABossStageOrAStoredLevelOutsideTheTableIsNeverWon) {
  struct Case {
    int mode;
    int level;
  };
  for (const Case& c : {Case{4, 1}, Case{1, 0}, Case{2, 7}, Case{3, 99}, Case{1, 7}}) {
    Play(c.mode, c.level);
    Session().EnemyCounter = 500;
    // Over 6 s, so a declaration delayed by 3 s would have shown too.
    Frames(400);
    EXPECT_FALSE(Declared()) << c.mode << " " << c.level;
    EXPECT_FALSE(DeclarationPending());
    EXPECT_FALSE(OverlayUp());
  }
}

TEST_F(WinRulesTest, SeveralKillsPastTheThresholdInOneFrameDeclareOnce) {
  Play(1, 1);
  // Jumps from below the threshold of 8 straight past it, so an equality check would miss the win.
  Session().EnemyCounter = 12;
  Frames(1);
  ASSERT_TRUE(Declared());
  // Undoes by hand what the declaration did to the overlay and the HUD, so that a second
  // declaration would be visible.
  overlay.SetActive(false);
  gun->ShowCrosshair = true;
  Session().EnemyCounter = 14;
  // Up to just before the hand-over, whose win popup hides the HUD again.
  Frames(170);
  EXPECT_FALSE(OverlayUp()) << "declared again";
  EXPECT_TRUE(HudShown());
  EXPECT_TRUE(HandOverPending());
}

TEST_F(WinRulesTest, AFailedLevelIsNotWon) {
  // Level 1 would declare at once and level 6 after a delay, so the fail is shown to block both
  // ways.
  for (int stored : {1, 6}) {
    Play(1, stored);
    Session().gameover = true;
    Session().EnemyCounter = 30;
    Frames(400);
    EXPECT_FALSE(Declared()) << stored;
    EXPECT_FALSE(DeclarationPending()) << stored;
    EXPECT_FALSE(OverlayUp()) << stored;
  }
}

TEST_F(WinRulesTest, APendingBossDeclarationStillComesAfterAFailAndWaitsWhileTheClockStands) {
  Play(2, 6);
  Session().EnemyCounter = 1;
  // The first of these frames schedules the call, so 59 of its 180 have passed when the clock
  // stops. The 600 stopped frames add nothing, 120 more make 179, and the next one declares the
  // win.
  Frames(60);
  Session().gameover = true;  // the fail popup stops the clock
  world.SetTimeScale(0.0f);
  Frames(600);
  EXPECT_FALSE(Declared());
  world.SetTimeScale(1.0f);
  Frames(120);
  EXPECT_FALSE(Declared());
  Frames(1);
  EXPECT_TRUE(Declared()) << "the declaration does not look at the fail";
  EXPECT_TRUE(OverlayUp());
}

TEST_F(WinRulesTest, TheHandOverWaitsWhileTheClockStands) {
  Play(3, 6);
  Session().EnemyCounter = 1;
  Frames(1);
  ASSERT_TRUE(Declared());
  Frames(90);
  world.SetTimeScale(0.0f);
  Frames(600);
  world.SetTimeScale(1.0f);
  // 90 frames before the stop and 89 after it make 179, one short of the 3 s.
  Frames(89);
  EXPECT_TRUE(HandOverPending());
  Frames(1);
  EXPECT_FALSE(HandOverPending());
}

// The declaration must cope with both being absent, and the hand-over still uses up its pending
// call though no screen is there to take it.
TEST_F(WinRulesTest, TheWinIsDeclaredWithoutAScreenOrAWeaponHudInTheScene) {
  world.Destroy(screen->Object());
  world.Destroy(gun->Object());
  world.Destroy(*world.Find("WeaponsHandler"));
  Frames(1);
  Play(1, 2);
  Session().EnemyCounter = 11;
  Frames(200);
  EXPECT_TRUE(Declared());
  EXPECT_FALSE(HandOverPending());
}

class KillCounterTest : public WinRulesTest {
 protected:
  ui::Text& label = world.CreateObject("kills").Add<ui::Text>();
  // Members are initialised in the order they are declared, so `label` has to stay above this one.
  KillCounter& counter = [this]() -> KillCounter& {
    auto& c = world.CreateObject("counter").Add<KillCounter>();
    c.text = &label;
    return c;
  }();
};

TEST_F(KillCounterTest, ShowsKillsAgainstTheLevelsThresholdOrJustTheKillsWithoutOne) {
  struct Case {
    int mode;
    int level;
    const char* shown;
  };
  for (const Case& c :
       {Case{1, 1, "3 / 8"}, Case{2, 5, "3 / 12"}, Case{3, 3, "3 / 10"}, Case{3, 6, "3 / 1"},
        Case{4, 1, "3"}, Case{1, 0, "3"}, Case{2, 7, "3"}, Case{3, 99, "3"}}) {
    Play(c.mode, c.level);
    Session().EnemyCounter = 3;
    Frames(1);
    EXPECT_EQ(label.text, c.shown) << c.mode << " " << c.level;
  }
  Play(1, 1);
  Session().EnemyCounter = 4;
  Frames(1);
  EXPECT_EQ(label.text, "4 / 8") << "every frame";
}

}  // namespace
}  // namespace game

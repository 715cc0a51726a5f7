/*
 * Checks the game state shared by the whole run and the reset that a level load performs on it. A
 * test takes a reference to the single record, sets fields to values the reset must change or must
 * leave, and then adds a ResetVariables to an active object in a world. The reset writes into the
 * same record at once, so the reference shows the result without a frame being run.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "core/GameManager.h"
#include "core/ResetVariables.h"
#include "platform/engine/World.h"

namespace game {
namespace {

class SessionState : public ::testing::Test {
 protected:
  // The record outlives each test, so it is put back to its defaults before the next one.
  void SetUp() override { GameManager::ResetInstanceForTests(); }

  // Loads a level scene holding a ResetVariables, the way a level scene load does.
  void LoadLevelScene() {
    engine::SceneObject& holder = world_.CreateObject("GameManager");
    holder.Add<ResetVariables>();
  }

  engine::TypeRegistry registry_;
  // Built from the registry, which therefore has to be declared first.
  engine::World world_{registry_};
};

TEST_F(SessionState, StartsFromTheCodeDefaults) {
  const GameManager& s = GameManager::Instance();
  EXPECT_EQ(s.Mode, 3);
  // The reset sets 400 here and 43 for AIM_SMOOTH, so these defaults also tell a fresh record from
  // a reset one.
  EXPECT_FLOAT_EQ(s.timeCounter, 10.0f);
  EXPECT_TRUE(s.MobileController);
  EXPECT_TRUE(s.onetime);
  EXPECT_FLOAT_EQ(s.AIM_SMOOTH, 35.0f);
  for (bool flag : {s.gameover, s.timeover, s.win, s.b_ExitDialogEnable, s.Fade, s.tag, s.zoomState,
                    s.isBossLevelUnlocked, s.isAirHero, s.isLandHero, s.isWaterHero, s.isFly,
                    s.startGameplay}) {
    EXPECT_FALSE(flag);
  }
  for (int count : {s.CountForRateUs, s.TotalEnemies, s.EnemyCounter, s.jetCounter})
    EXPECT_EQ(count, 0);
}

// `auto state = GameManager::Instance();` would edit a copy nobody reads.
static_assert(!std::is_copy_constructible_v<GameManager>);
static_assert(!std::is_copy_assignable_v<GameManager>);
// A record moved out of the instance would be a second one just as a copy would.
static_assert(!std::is_move_constructible_v<GameManager>);

TEST_F(SessionState, InstanceIsOneRecordForTheWholeRun) {
  // Differs from the default of 3, so the last check cannot pass on an untouched record.
  GameManager::Instance().Mode = 2;
  EXPECT_EQ(&GameManager::Instance(), &GameManager::Instance());
  EXPECT_EQ(GameManager::Instance().Mode, 2);
}

TEST_F(SessionState, LevelLoadResetsThePerLevelFieldsAndKeepsTheRunWideOnes) {
  // Every field set below gets a value other than its default, apart from those the reset is
  // expected to overwrite anyway.
  GameManager& s = GameManager::Instance();
  s.Mode = 1;
  s.gameover = s.win = s.timeover = s.Fade = s.zoomState = s.isFly = true;
  s.MobileController = false;
  s.EnemyCounter = 7;
  s.jetCounter = 4;
  s.TotalEnemies = 9;
  s.CountForRateUs = 2;
  s.startGameplay = true;
  s.onetime = false;
  s.tag = true;
  s.b_ExitDialogEnable = true;
  s.isBossLevelUnlocked = true;
  s.isWaterHero = true;  // as a water level left it

  LoadLevelScene();

  EXPECT_FALSE(s.gameover || s.win || s.timeover || s.Fade || s.zoomState || s.isFly);
  EXPECT_TRUE(s.MobileController);
  EXPECT_FLOAT_EQ(s.timeCounter, 400.0f);
  EXPECT_FLOAT_EQ(s.AIM_SMOOTH, 43.0f);
  EXPECT_EQ(s.EnemyCounter, 0);
  EXPECT_EQ(s.jetCounter, 0);
  EXPECT_EQ(s.TotalEnemies, 0);
  // The hero flags follow from Mode 1, set above; the water flag left over has to be cleared as
  // well.
  EXPECT_TRUE(s.isLandHero);
  EXPECT_FALSE(s.isAirHero);
  EXPECT_FALSE(s.isWaterHero);
  // Untouched by the reset:
  EXPECT_EQ(s.Mode, 1);
  EXPECT_EQ(s.CountForRateUs, 2);
  EXPECT_TRUE(s.startGameplay);
  EXPECT_FALSE(s.onetime);
  EXPECT_TRUE(s.tag);
  EXPECT_TRUE(s.b_ExitDialogEnable);
  EXPECT_TRUE(s.isBossLevelUnlocked);
}

struct HeroCase {
  int mode;
  bool land, air, water;
};

// Found by the test library through the argument's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(const HeroCase& c, std::ostream* os) {
  *os << "mode " << c.mode;
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class HeroFlagsByMode : public SessionState, public ::testing::WithParamInterface<HeroCase> {};

TEST_P(HeroFlagsByMode, FollowTheModeAndOutsideOneToThreeStayAsTheyWere) {
  const HeroCase c = GetParam();
  GameManager& s = GameManager::Instance();
  // The previous level was an air level in flight.
  s.isLandHero = false;
  // With the air flag set beforehand, modes 4, 0 and -7 show that an unknown mode keeps the old
  // hero, while modes 1 and 3 must clear it.
  s.isAirHero = true;
  s.isWaterHero = false;
  s.isFly = true;
  s.Mode = c.mode;
  LoadLevelScene();
  EXPECT_EQ(s.isLandHero, c.land);
  EXPECT_EQ(s.isAirHero, c.air);
  EXPECT_EQ(s.isWaterHero, c.water);
  EXPECT_FALSE(s.isFly);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HeroFlagsByMode,
    ::testing::Values(HeroCase{1, true, false, false}, HeroCase{2, false, true, false},
                      HeroCase{3, false, false, true}, HeroCase{4, false, true, false},
                      HeroCase{0, false, true, false}, HeroCase{-7, false, true, false}));

TEST_F(SessionState, ResetRunsWhenAnInactiveHolderIsFirstActivated) {
  GameManager& s = GameManager::Instance();
  s.EnemyCounter = 5;
  engine::SceneObject& holder = world_.CreateObject("GameManager");
  holder.SetActive(false);
  holder.Add<ResetVariables>();
  // Adding the component to an inactive object must not run the reset; the first activation does.
  EXPECT_EQ(s.EnemyCounter, 5);
  holder.SetActive(true);
  EXPECT_EQ(s.EnemyCounter, 0);
}

}  // namespace
}  // namespace game

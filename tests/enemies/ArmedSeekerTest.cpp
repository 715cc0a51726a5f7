// The enemy's and the boss's own part of an attack: the patrol handed over to aim-and-fire, and
// the firing animation while they chase.

#include <string>

#include "EnemyFixture.h"

namespace game {
namespace {

class ArmedKinds : public EnemyTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(ArmedKinds, AnAttackLeavesThePatrolForAimAndFireAndFiresOnTheMove) {
  const Kind kind = GetParam();
  // Further than either stopping distance, so the chase in the same frame keeps "Fire".
  Enemy e = MakeEnemy(kind, 70.0f, {"Player"});
  MakeTarget("Hero", "Player", 60.0f);
  e.anim->Play("Walk");
  UntilCount(e, 9);
  EXPECT_TRUE(e.patrol->Enabled());
  EXPECT_FALSE(e.aimAndFire->Enabled());

  Frames(1);
  EXPECT_TRUE(Attacking(kind, e));
  EXPECT_FALSE(e.patrol->Enabled());
  EXPECT_TRUE(e.aimAndFire->Enabled());
  EXPECT_TRUE(e.agent->Enabled());
  EXPECT_EQ(e.anim->CurrentState(0), "Fire");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ArmedKinds, ::testing::Values(Kind::Enemy, Kind::Boss));

struct ChaseCase {
  const char* playing;   // the state on layer 0 before the frame
  float targetX;         // the enemy stops 15 short of the target
  const char* expected;  // the state after it
};

std::ostream& operator<<(std::ostream& out, const ChaseCase& c) {
  return out << c.playing << " with the target at " << c.targetX;
}

class ChaseAnimation : public EnemyTest, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(ChaseAnimation, FiresStandingOnceArrivedAndOnTheMoveWhenTheTargetPullsAway) {
  const ChaseCase& c = GetParam();
  Enemy e = MakeEnemy(Kind::Enemy, 40.0f, {"Player"});
  engine::SceneObject& hero = MakeTarget("Hero", "Player", 20.0f);
  UntilCount(e, 10);
  ASSERT_EQ(e.anim->CurrentState(0), "Fire");

  e.anim->Play(c.playing);
  MoveTo(hero, c.targetX);
  Frames(1);
  EXPECT_EQ(e.anim->CurrentState(0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChaseAnimation,
    ::testing::Values(ChaseCase{"Fire", 10.0f, "StandFire"}, ChaseCase{"Fire", 15.0f, "StandFire"},
                      ChaseCase{"Fire", 15.5f, "Fire"}, ChaseCase{"StandFire", 15.5f, "Fire"},
                      ChaseCase{"StandFire", 15.0f, "StandFire"}, ChaseCase{"Run", 10.0f, "Run"},
                      ChaseCase{"Run", 30.0f, "Run"}));

// The boss keeps further off: at 40 it stands and fires where an enemy would still close in.
TEST_F(EnemyTest, TheBossFiresStandingFromItsLongerStoppingDistance) {
  Enemy boss = MakeEnemy(Kind::Boss, 60.0f, {"Player"}, {}, "Boss");
  Enemy grunt = MakeEnemy(Kind::Enemy, 60.0f, {"Player"});
  MakeTarget("Hero", "Player", 40.0f);
  UntilCount(boss, 11);
  EXPECT_EQ(boss.anim->CurrentState(0), "StandFire");
  EXPECT_EQ(grunt.anim->CurrentState(0), "Fire");
}

}  // namespace
}  // namespace game

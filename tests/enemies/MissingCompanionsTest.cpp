// An enemy whose object lacks a companion its behaviours drive says so once, naming the object and
// what it lacks, and stands idle: no crash, no line every frame.

#include <algorithm>
#include <string>
#include <vector>

#include "EnemyFixture.h"

namespace game {
namespace {

// Builds enemies with chosen companions left out, or destroyed in play, and compares the logged
// errors with the exact lines expected. Idle composes such a line for an object named 'Grunt', the
// name MakeEnemy gives by default, so objects made by hand here must carry it too. Each behaviour
// reports for itself: a companion that both seeker and patrol need gives two lines, while several
// lacking in one behaviour share a line.
std::string Idle(const std::string& who, const std::string& lacks) {
  return who + " on 'Grunt' has no " + lacks + " on its object; it stays idle";
}

// Seeker and patrol may report in either order, so both sides are sorted before comparing.
// Duplicates are kept, so a line logged twice still fails.
std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

struct MissingCase {
  const char* what;
  Kind kind;
  Parts parts;
  std::vector<std::string> lines;
};

std::ostream& operator<<(std::ostream& out, const MissingCase& c) {
  return out << c.what;
}

class MissingCompanion : public EnemyTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingCompanion, IsNamedOnceAndTheSeekerStaysIdle) {
  const MissingCase& c = GetParam();
  Enemy e = MakeEnemy(c.kind, 10.0f, {"Player"}, c.parts);
  // Well inside the range of 10: a seeker with all its companions would be attacking before the
  // second is over.
  MakeTarget("Hero", "Player", 5.0f);
  RunSeconds(1.0f);
  EXPECT_EQ(Sorted(TakeErrors()), Sorted(c.lines));
  EXPECT_EQ(TargetName(e), "");
  EXPECT_FALSE(e.seeker->once);
  EXPECT_FALSE(e.seeker->moveTowardsTarget);
  if (e.aimAndFire) {
    EXPECT_FALSE(e.aimAndFire->Enabled());
  }
  // A boat without its agent must not halt its route, as it could not take up the chase.
  if (e.follower) {
    EXPECT_TRUE(e.follower->playing);
  }
}

const std::string kEnemy = "CheckEnemyDistance";
const std::string kBoss = "CheckBossDistance";
const std::string kBoat = "CheckBoatDistance";

// Parts not named in a case keep their default of true. The agent and the animation controller are
// needed by EnemyPatrolling as well as the seeker, hence two lines there; the patrol and
// aim-and-fire are missed by the seeker alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingCompanion,
    ::testing::Values(
        MissingCase{
            "enemy without agent",
            Kind::Enemy,
            {.agent = false},
            {Idle(kEnemy, "navigation agent"), Idle("EnemyPatrolling", "navigation agent")}},
        MissingCase{"enemy without patrol",
                    Kind::Enemy,
                    {.patrol = false},
                    {Idle(kEnemy, "EnemyPatrolling")}},
        MissingCase{"enemy without aim-and-fire",
                    Kind::Enemy,
                    {.aimAndFire = false},
                    {Idle(kEnemy, "aim-and-fire")}},
        MissingCase{"enemy without animation",
                    Kind::Enemy,
                    {.anim = false},
                    {Idle(kEnemy, "animation controller"),
                     Idle("EnemyPatrolling", "animation controller")}},
        MissingCase{"enemy without agent and aim-and-fire",
                    Kind::Enemy,
                    {.agent = false, .aimAndFire = false},
                    {Idle(kEnemy, "navigation agent, aim-and-fire"),
                     Idle("EnemyPatrolling", "navigation agent")}},
        MissingCase{
            "boss without patrol", Kind::Boss, {.patrol = false}, {Idle(kBoss, "BossPatrolling")}},
        MissingCase{"boss without aim-and-fire",
                    Kind::Boss,
                    {.aimAndFire = false},
                    {Idle(kBoss, "aim-and-fire")}},
        MissingCase{
            "boat without agent", Kind::Boat, {.agent = false}, {Idle(kBoat, "navigation agent")}},
        MissingCase{"boat without path follower",
                    Kind::Boat,
                    {.follower = false},
                    {Idle(kBoat, "path follower")}}));

// The boss's seeker drives the boss's patrol only; an ordinary patrol beside it is not taken.
TEST_F(EnemyTest, ABossSeekerDoesNotTakeAnOrdinaryPatrol) {
  Enemy e = MakeEnemy(Kind::Boss, 10.0f, {"Player"}, {.patrol = false});
  // This patrol finds its agent and animation on the object and has nothing to report, so the one
  // line expected is the seeker's.
  e.object->Add<EnemyPatrolling>();
  Frames(1);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{Idle(kBoss, "BossPatrolling")});
}

TEST_F(EnemyTest, ACompanionDestroyedDuringAnAttackIsNamedOnce) {
  Enemy e = MakeEnemy(Kind::Enemy, 10.0f, {"Player"});
  MakeTarget("Hero", "Player", 5.0f);
  UntilCount(e, 10);
  ASSERT_TRUE(Attacking(Kind::Enemy, e));
  world.Destroy(*e.aimAndFire);
  RunSeconds(1.0f);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{Idle(kEnemy, "aim-and-fire")});
  // Up from 10 by a single frame although 60 were run: once idle, the seeker stops counting as
  // well.
  EXPECT_EQ(e.seeker->count, 11);
}

TEST_F(EnemyTest, APatrolWithoutItsAgentOrAnimationIsNamedOnceAndStandsIdle) {
  engine::SceneObject& bare = world.CreateObject("Grunt");
  auto& patrol = bare.Add<BossPatrolling>();
  RunSeconds(1.0f);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{
                              Idle("BossPatrolling", "navigation agent, animation controller")});
  EXPECT_EQ(patrol.timethink, 0.0f);  // no decision drawn
}

}  // namespace
}  // namespace game

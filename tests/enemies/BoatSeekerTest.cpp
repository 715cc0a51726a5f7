// The boat's own part: its route halted for the chase, and taken up again only when the target
// leaves the range.

#include "EnemyFixture.h"

namespace game {
namespace {

class BoatTest : public EnemyTest {
 protected:
  Enemy boat = MakeEnemy(Kind::Boat, 10.0f, {"Player"}, {}, "Boat");
  engine::SceneObject& hero = MakeTarget("Hero", "Player", 5.0f);

  bool OnRoute() const { return boat.follower->playing && !boat.agent->Enabled(); }
  bool Halted() const { return !boat.follower->playing; }
};

TEST_F(BoatTest, AnAttackHaltsTheRouteAndHandsTheBoatToItsAgent) {
  UntilCount(boat, 9);
  EXPECT_TRUE(OnRoute());
  Frames(1);
  EXPECT_TRUE(Attacking(Kind::Boat, boat));
  EXPECT_TRUE(Halted());
  EXPECT_TRUE(boat.agent->Enabled());
  EXPECT_FALSE(boat.follower->travelOntoPath);
}

TEST_F(BoatTest, ATargetLeavingTheRangeSendsTheBoatBackOntoItsRoute) {
  UntilCount(boat, 10);
  MoveTo(hero, 20.0f);
  UntilCount(boat, 14);
  EXPECT_TRUE(Halted());
  Frames(1);
  EXPECT_TRUE(BackOnPatrol(Kind::Boat, boat));
  EXPECT_TRUE(OnRoute());
  EXPECT_TRUE(boat.follower->travelOntoPath);
}

// Gone inactive, the target is given up without the route: the boat stays halted, agent off,
// until it attacks another target and that one leaves the range.
TEST_F(BoatTest, ABoatWhoseTargetGoesInactiveStaysWhereItStopped) {
  engine::SceneObject& other = MakeTarget("Other", "Player", 50.0f);
  UntilCount(boat, 11);
  hero.SetActive(false);
  Frames(1);
  EXPECT_TRUE(BackOnPatrol(Kind::Boat, boat));
  EXPECT_TRUE(Halted());
  UntilCount(boat, 40);
  EXPECT_TRUE(Halted());
  EXPECT_FALSE(boat.agent->Enabled());

  MoveTo(other, 6.0f);
  UntilCount(boat, 50);
  EXPECT_TRUE(Attacking(Kind::Boat, boat));
  EXPECT_TRUE(Halted());
  MoveTo(other, 60.0f);
  UntilCount(boat, 55);
  EXPECT_TRUE(OnRoute());
}

TEST_F(BoatTest, ADestroyedTargetAlsoLeavesTheBoatHalted) {
  UntilCount(boat, 11);
  world.Destroy(hero);
  UntilCount(boat, 15);
  EXPECT_TRUE(BackOnPatrol(Kind::Boat, boat));
  EXPECT_TRUE(Halted());
}

}  // namespace
}  // namespace game

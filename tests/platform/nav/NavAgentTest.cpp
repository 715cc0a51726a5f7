/*
 * Walks agents through worlds of box colliders, frame by frame, and checks where they end, what
 * they report on the way and how many are in the mesh's crowd. A test lays out the ground, adds an
 * agent, sets a destination and steps the world; planning and movement happen only in those steps,
 * so state is read after them. Heights are left out of the arrival checks, which use Planar. The
 * fixture fails a test for any error line still held at its end, so the one test that provokes an
 * error takes it out first.
 */
#include <algorithm>
#include <map>
#include <string>

#include "NavFixture.h"
#include "platform/engine/SceneSource.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"

namespace nav {
namespace {

using NavAgentTest = NavTest;

// A wall across the way from (-6, 0) to (6, 0): 16 long, so the way round is half as long again.
class WallTest : public NavTest {
 protected:
  // The wall fills x -0.5 to 0.5 and z -8 to 8 on a floor reaching 20 units from the centre, which
  // leaves room to pass at both ends.
  WallTest() {
    Floor();
    Block("Wall", {0, 0, 0}, {1, 3, 16});
  }
  // Start and goal mirror each other across the wall's middle, so both ways round are equally long
  // and the tests must not depend on which one is taken.
  static constexpr glm::vec3 kStart{-6, kLift, 0};
  static constexpr glm::vec3 kGoal{6, kLift, 0};
  // Inside the wall, widened by an agent's radius.
  static bool InWall(glm::vec3 p) { return std::abs(p.x) < 0.9f && std::abs(p.z) < 8.4f; }
};

TEST_F(WallTest, AgentGoesRoundAnObstacleToItsDestination) {
  NavAgent& agent = Agent("Enemy", kStart);
  agent.SetDestination(kGoal);
  bool hitWall = false;
  // Starts at the standing height and only goes down, so one low frame anywhere on the way still
  // shows at the end.
  float lowest = kLift;
  // RunUntil steps, then calls the second lambda, then tests for arrival, so the arriving frame is
  // checked too. 20 s allows 1200 frames.
  const bool arrived = RunUntil([&] { return Planar(At(agent), kGoal) < 0.2f; }, 20.0f,
                                [&] {
                                  // InWall reaches 0.4 beyond the wall's faces: 0.5 + 0.4 = 0.9
                                  // across and 8 + 0.4 = 8.4 along. The flag latches, so a single
                                  // frame inside is enough to fail.
                                  hitWall = hitWall || InWall(At(agent));
                                  lowest = std::min(lowest, At(agent).y);
                                });
  EXPECT_TRUE(arrived) << "ended at x " << At(agent).x << " z " << At(agent).z;
  EXPECT_FALSE(hitWall);
  EXPECT_NEAR(lowest, kLift, 0.05f) << "the object keeps its height above the floor";
  EXPECT_TRUE(world.Service<NavMesh>()->HasMesh());
}

TEST_F(WallTest, RemainingDistanceRunsAlongThePathAndShrinks) {
  NavAgent& agent = Agent("Enemy", kStart);
  agent.SetDestination(kGoal);
  EXPECT_TRUE(agent.PathPending()) << "not planned before the kit has run";
  // An assertion, because the distances read below mean nothing until a path is planned.
  ASSERT_TRUE(RunUntil([&] { return !agent.PathPending(); }, 1.0f));
  // Round the end of the wall: twice the hypotenuse of 6 across and 8.5 along.
  const float roundTheWall = 2.0f * std::hypot(6.0f, 8.5f);
  // The way round is 2 x 10.4 = 20.8 units and the straight line only 12, so a distance measured
  // through the wall falls far outside the 1.5 allowed for where the path takes its corners.
  EXPECT_NEAR(agent.RemainingDistance(), roundTheWall, 1.5f);

  float last = agent.RemainingDistance();
  bool grew = false;
  // The result is not kept: a run that times out is caught by the distance check after it.
  RunUntil([&] { return agent.RemainingDistance() < 0.5f; }, 20.0f,
           [&] {
             const float now = agent.RemainingDistance();
             // Compares with the frame before, not with the start; 0.05 lets small corrections of
             // the path pass while a jump to a longer way is caught.
             grew = grew || now > last + 0.05f;
             last = now;
           });
  EXPECT_FALSE(grew);
  EXPECT_LT(agent.RemainingDistance(), 0.5f);
  EXPECT_FALSE(agent.PathPending());

  // A new destination is pending from the moment it is set, so the old arrival is not trusted.
  agent.SetDestination(kStart);
  EXPECT_TRUE(agent.PathPending());
}

TEST_F(NavAgentTest, AgentFacesTheWayItWalks) {
  Floor();
  NavAgent& agent = Agent("Enemy", {0, kLift, 0});
  EXPECT_FALSE(agent.PathPending()) << "nothing to plan without a destination";
  agent.SetDestination({-10, kLift, 0});
  RunSeconds(2.0f);
  const glm::vec3 forward = agent.GetTransform().Forward();
  // For a forward of unit length, -0.98 or beyond means within about 11 degrees of straight along
  // -x.
  EXPECT_NEAR(forward.x, -1.0f, 0.02f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
}

// A seeker sends its agent to where its target is every frame, from the first frame on.
TEST_F(WallTest, AgentChasesADestinationThatMovesEveryFrame) {
  // The destination is set anew before every frame, so an agent that dropped its plan on each call
  // and waited for the next one would never get anywhere.
  NavAgent& agent = Agent("Enemy", kStart);
  glm::vec3 target{6, kLift, -6};
  agent.SetDestination(target);
  // The target covers 12 units at 2 units/s in 360 frames, then stands still for the other 240,
  // which gives the agent 4 s to close up.
  for (int i = 0; i < 600; ++i) {
    target.z += 2.0f / 60.0f;  // walks to (6, 6) in 6 s; the way round takes the agent longer
    target.z = std::min(target.z, 6.0f);
    agent.SetDestination(target);
    Frames(1);
  }
  EXPECT_LT(Planar(At(agent), {6, kLift, 6}), 0.5f)
      << "ended at x " << At(agent).x << " z " << At(agent).z;
}

// From x -10 towards x 10 the agent should halt near x 5, and still count the last 5 units as
// remaining.
TEST_F(NavAgentTest, AgentStopsAtItsStoppingDistance) {
  Floor();
  NavAgent& agent = Agent("Enemy", {-10, kLift, 0});
  agent.stoppingDistance = 5.0f;
  const glm::vec3 goal{10, kLift, 0};
  agent.SetDestination(goal);
  RunSeconds(10.0f);
  EXPECT_NEAR(Planar(At(agent), goal), 5.0f, 0.3f);
  EXPECT_LE(agent.RemainingDistance(), 5.0f);
  EXPECT_NEAR(glm::length(agent.Velocity()), 0.0f, 1e-3f);

  // A goal moved out of reach sets it going again.
  agent.SetDestination({20, kLift, 0});
  RunSeconds(1.0f);
  // It had halted near x 5, so passing x 6 can only come from the new goal, which lies about 15
  // units off and so beyond the stopping distance.
  EXPECT_GT(At(agent).x, 6.0f);
}

// An agent switched off before its first frame must not join the crowd, yet it has to remember the
// destination it is given meanwhile.
TEST_F(NavAgentTest, DisabledAgentNeitherMovesNorPlans) {
  Floor();
  NavAgent& agent = Agent("Enemy", {-10, kLift, 0});
  agent.SetEnabled(false);
  agent.SetDestination({10, kLift, 0});
  RunSeconds(2.0f);
  // Exact equality, so even a small snap onto the mesh would fail.
  EXPECT_EQ(At(agent), glm::vec3(-10, kLift, 0));
  EXPECT_FALSE(agent.PathPending());
  EXPECT_EQ(world.Service<NavMesh>()->CrowdSize(), 0);

  agent.SetEnabled(true);
  // No destination is set again here: the one given while the agent was off must take effect now.
  RunSeconds(1.0f);
  EXPECT_GT(At(agent).x, -9.0f);

  // Switched off mid-way: it stays put, and leaves the crowd.
  agent.SetEnabled(false);
  // Read after switching off but before the next frame, so even one last frame of movement would
  // show.
  const glm::vec3 stopped = At(agent);
  RunSeconds(1.0f);
  EXPECT_EQ(At(agent), stopped);
  EXPECT_EQ(world.Service<NavMesh>()->CrowdSize(), 0);
}

// A velocity set by the caller takes the place of the agent's steering for one frame, hence the
// call before every frame.
TEST_F(NavAgentTest, ZeroVelocityHoldsTheAgentForTheFrame) {
  Floor();
  NavAgent& agent = Agent("Enemy", {-10, kLift, 0});
  const glm::vec3 goal{10, kLift, 0};
  agent.SetDestination(goal);
  RunSeconds(1.0f);
  const glm::vec3 held = At(agent);
  for (int i = 0; i < 60; ++i) {
    agent.SetVelocity(glm::vec3(0.0f));
    Frames(1);
    // Stops at the first frame that creeps, so the message names the frame where the hold broke.
    ASSERT_EQ(At(agent), held) << "frame " << i;
  }
  EXPECT_EQ(agent.Destination(), goal);
  // The walk resumes with no new SetDestination, because holding the agent does not clear its
  // goal.
  EXPECT_TRUE(RunUntil([&] { return Planar(At(agent), goal) < 0.5f; }, 10.0f));
}

TEST_F(NavAgentTest, VelocityOfItsOwnMovesTheAgentThatFrameOnly) {
  Floor();
  NavAgent& agent = Agent("Enemy", {0, kLift, 0});
  for (int i = 0; i < 30; ++i) {
    agent.SetVelocity({0, 0, 2});
    Frames(1);
  }
  // 30 frames at 2 units/s make 30 x 2 / 60 = 1 unit.
  EXPECT_NEAR(At(agent).z, 1.0f, 0.05f);
  EXPECT_NEAR(At(agent).y, kLift, 0.05f);
  const glm::vec3 then = At(agent);
  RunSeconds(0.5f);
  EXPECT_EQ(At(agent), then) << "with no destination it stays";
}

// Destinations that cannot be reached: the agent goes to the nearest point it can reach, comes
// to rest there and stands on the floor throughout.
struct OutOfReach {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  glm::vec3 destination;
  float gap;  // how far across the plane from the destination it ends, near enough
};

class OutOfReachTest : public NavTest, public ::testing::WithParamInterface<OutOfReach> {
 protected:
  // The pen's walls overlap at the corners, so there is no way in: PenN covers x -13.5 to -6.5 and
  // PenE covers z 6.5 to 13.5. The ground inside, x -12.5 to -7.5 and z 7.5 to 12.5, is floor that
  // no path reaches.
  OutOfReachTest() {
    Floor();
    Block("Crate", {8, 0, 0}, {6, 3, 6});
    // A walled pen round (-10, 10).
    Block("PenN", {-10, 0, 13}, {7, 3, 1});
    Block("PenS", {-10, 0, 7}, {7, 3, 1});
    Block("PenE", {-7, 0, 10}, {1, 3, 7});
    Block("PenW", {-13, 0, 10}, {1, 3, 7});
  }
};

TEST_P(OutOfReachTest, AgentStopsAtTheNearestReachablePoint) {
  NavAgent& agent = Agent("Enemy", {0, kLift, -5});
  agent.SetDestination(GetParam().destination);
  float lowest = kLift;
  // The condition never holds, so all 900 frames run: the agent must still be at rest at 15 s, not
  // just pass the right spot once.
  RunUntil([] { return false; }, 15.0f, [&] { lowest = std::min(lowest, At(agent).y); });
  EXPECT_NEAR(Planar(At(agent), GetParam().destination), GetParam().gap, 0.5f)
      << "ended at x " << At(agent).x << " z " << At(agent).z;
  EXPECT_NEAR(lowest, kLift, 0.05f);
  EXPECT_FALSE(agent.PathPending());
  // The distance counts to the reachable end point, not to the destination: in the pen case 4
  // units still lie between them, yet this must read almost 0.
  EXPECT_LT(agent.RemainingDistance(), 0.5f) << "nothing left of the way it can go";
  EXPECT_NEAR(glm::length(agent.Velocity()), 0.0f, 0.05f);
}

// The fixture's constant is protected and the cases below are built outside the class, so the
// value is repeated here and has to change with it.
constexpr float kStand = 1.0f;  // NavTest::kLift

// The gaps are half a block plus 0.5 for the agent: the crate gives 3 + 0.5 = 3.5 and the pen,
// whose outer faces lie 3.5 from its centre, gives 4. The floor ends at z -20, so a goal at z -40
// leaves 20 + 0.5 = 20.5. The goal under the floor is matched to the point above it, hence 0.
INSTANTIATE_TEST_SUITE_P(
    Destinations, OutOfReachTest,
    // The crate's sides and the pen's walls are kept clear by the agent's radius.
    ::testing::Values(OutOfReach{"InsideACrate", {8, kStand, 0}, 3.5f},
                      OutOfReach{"PastTheFloorsEdge", {0, kStand, -40}, 20.5f},
                      OutOfReach{"UnderTheFloor", {0, -30, -10}, 0.0f},
                      OutOfReach{"InAWalledPen", {-10, kStand, 10}, 4.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(NavAgentTest, NothingMovesAtTimeScaleZero) {
  Floor();
  NavAgent& agent = Agent("Enemy", {-10, kLift, 0});
  agent.SetDestination({10, kLift, 0});
  RunSeconds(0.5f);
  world.SetTimeScale(0.0f);
  const glm::vec3 frozen = At(agent);
  // Given while time stands still and off to the side, so the gain in z checked at the end proves
  // that this goal was taken up once time ran again.
  agent.SetDestination({-10, kLift, 10});
  RunSeconds(2.0f);
  EXPECT_EQ(At(agent), frozen);
  world.SetTimeScale(1.0f);
  RunSeconds(0.5f);
  EXPECT_GT(At(agent).z, frozen.z + 0.5f);
}

TEST_F(NavAgentTest, DestroyingAMovingAgentIsSafe) {
  Floor();
  NavAgent& doomed = Agent("Doomed", {-10, kLift, 2});
  NavAgent& other = Agent("Other", {-10, kLift, -2});
  doomed.SetDestination({10, kLift, 2});
  other.SetDestination({10, kLift, -2});
  RunSeconds(0.5f);
  // The reference to the destroyed agent must not be used from here on; only the crowd's count and
  // the other agent are read.
  world.Destroy(doomed.Object());
  Frames(1);
  EXPECT_EQ(world.Service<NavMesh>()->CrowdSize(), 1);
  EXPECT_TRUE(RunUntil([&] { return Planar(At(other), {10, kLift, -2}) < 0.5f; }, 10.0f));

  // Its object switched off mid-way, the agent leaves as well.
  other.SetDestination({-10, kLift, -2});
  RunSeconds(0.5f);
  other.Object().SetActive(false);
  RunSeconds(0.5f);
  EXPECT_EQ(world.Service<NavMesh>()->CrowdSize(), 0);
}

TEST_F(NavAgentTest, AgentMovedByCodeGoesOnFromWhereItWasPut) {
  Floor();
  NavAgent& agent = Agent("Enemy", {-10, kLift, 0});
  agent.SetDestination({10, kLift, 0});
  RunSeconds(0.5f);
  agent.GetTransform().SetPosition({0, kLift, 10});
  Frames(1);
  // One frame later the agent is still at the new spot, so the position kept for it in the crowd
  // did not overwrite the one set by code.
  EXPECT_LT(Planar(At(agent), {0, kLift, 10}), 0.2f);
  EXPECT_TRUE(RunUntil([&] { return Planar(At(agent), {10, kLift, 0}) < 0.5f; }, 10.0f));
}

// Without any collider there is no mesh, and the agent falls back to a straight line at its own
// height.
TEST_F(NavAgentTest, WithNoMeshAgentHeadsStraightAcrossItsPlane) {
  NavAgent& agent = Agent("Enemy", {0, 2, 0});
  agent.stoppingDistance = 1.0f;
  agent.SetDestination({6, 0, 0});
  RunSeconds(3.0f);
  EXPECT_NEAR(At(agent).x, 5.0f, 1e-3f);
  EXPECT_EQ(At(agent).y, 2.0f);
  EXPECT_FALSE(world.Service<NavMesh>()->HasMesh());
  // Measured across the plane: counting the 2 units of height as well would give about 2.24
  // instead of 1.
  EXPECT_NEAR(agent.RemainingDistance(), 1.0f, 1e-3f);
}

TEST_F(NavAgentTest, AgentFarOffTheMeshSaysSoOnceAndStays) {
  Floor();
  NavAgent& agent = Agent("Balloon", {0, 100, 0});
  agent.SetDestination({5, 0, 0});
  RunSeconds(1.0f);
  EXPECT_EQ(At(agent), glm::vec3(0, 100, 0));
  // Taking the lines also empties the list, so a second message later in the test would still fail
  // it at the end. 60 frames have run by now, and just one line is expected.
  const std::vector<std::string> lines = TakeErrors();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("'Balloon'"), std::string::npos) << lines[0];
  EXPECT_FALSE(agent.PathPending()) << "nothing is being planned for it";

  // Brought down to the floor, it joins and goes.
  agent.GetTransform().SetPosition({0, kLift, 0});
  RunSeconds(3.0f);
  EXPECT_LT(Planar(At(agent), {5, 0, 0}), 0.5f);
}

// Scenes made by lambdas: each load builds its own floor.
class Scenes : public engine::SceneSource {
 public:
  // Build looks scenes up with at(), which throws for a name that has no entry, so every scene in
  // the list needs a builder here.
  std::map<std::string, std::function<void(engine::World&)>> builders;
  std::vector<std::string> list;
  const std::vector<std::string>& BuildList() const override { return list; }
  void Build(engine::World& world, const std::string& scene) override { builders.at(scene)(world); }
};

TEST_F(NavAgentTest, EachSceneLoadGetsItsOwnMesh) {
  Scenes scenes;
  scenes.list = {"Low", "High"};
  auto level = [](float floorTop) {
    // The floor height is captured by value because the builder runs long after level() has
    // returned.
    return [floorTop](engine::World& w) {
      engine::SceneObject& floor = w.CreateObject("Floor");
      // The slab is 0.2 thick, so its centre lies 0.1 below the top.
      floor.GetTransform().SetPosition({0, floorTop - 0.1f, 0});
      floor.Add<physics::BoxCollider>().size = {40, 0.2f, 40};
      engine::SceneObject& enemy = w.CreateObject("Enemy");
      enemy.GetTransform().SetPosition({-10, floorTop + kLift, 0});
      enemy.Add<NavAgent>();
    };
  };
  scenes.builders["Low"] = level(0.0f);
  scenes.builders["High"] = level(20.0f);
  world.SetSceneSource(&scenes);
  // The second "High" loads a scene over itself, which must also replace the mesh. With the low
  // mesh left in place, the agent would stand 21 units above it.
  for (const char* scene : {"Low", "High", "High"}) {
    world.LoadSceneNow(scene);
    // Looked up after every load, since the scene's builder creates a new agent.
    NavAgent& agent = *world.FindBehaviour<NavAgent>();
    agent.SetDestination(At(agent) + glm::vec3(5, 0, 0));
    RunSeconds(3.0f);
    // Every scene starts its agent at x -10 and sends it 5 units along x, hence -5.
    EXPECT_NEAR(At(agent).x, -5.0f, 0.3f) << scene;
  }
}

}  // namespace
}  // namespace nav

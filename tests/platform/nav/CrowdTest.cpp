// The crowd's level of detail: agents look along their paths and around them only now and
// then, and path searches are spread over frames; none of it may show in where they go.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "NavFixture.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"

namespace nav {
namespace {

using CrowdTest = NavTest;

TEST_F(CrowdTest, AgentsSentToOnePointCrowdRoundItWithoutOverlapping) {
  Floor();
  std::vector<NavAgent*> agents;
  for (float i = 0; i < 12; ++i) {
    agents.push_back(
        &Agent("Enemy" + std::to_string(agents.size()), {-12.0f + 2.0f * i, kLift, -12.0f}));
    agents.back()->SetDestination({0, kLift, 6});
  }
  RunSeconds(12.0f);
  float closest = 1e9f;
  float farthest = 0.0f;
  for (size_t i = 0; i < agents.size(); ++i) {
    farthest = std::max(farthest, Planar(At(*agents[i]), {0, kLift, 6}));
    for (size_t j = i + 1; j < agents.size(); ++j) {
      closest = std::min(closest, Planar(At(*agents[i]), At(*agents[j])));
    }
  }
  const float touching = 2.0f * agents[0]->radius;
  EXPECT_GT(closest, 0.8f * touching) << "agents stand inside each other";
  EXPECT_LT(farthest, 3.0f) << "the crowd stays round its goal";
}

TEST_F(CrowdTest, SearchesBeyondTheFrameBudgetWaitTheirTurnAndAllGetPaths) {
  Floor();
  NavMesh::Of(world).Settings().searchesPerFrame = 3;
  std::vector<NavAgent*> agents;
  for (float i = 0; i < 7; ++i) {
    agents.push_back(
        &Agent("Enemy" + std::to_string(agents.size()), {-9.0f + 3.0f * i, kLift, -10.0f}));
    agents.back()->SetDestination({-9.0f + 3.0f * i, kLift, 10.0f});
  }
  const auto planned = [&] {
    return std::count_if(agents.begin(), agents.end(),
                         [](const NavAgent* a) { return !a->PathPending(); });
  };
  Frames(1);
  EXPECT_EQ(planned(), 3);
  Frames(1);
  EXPECT_EQ(planned(), 6);
  Frames(1);
  EXPECT_EQ(planned(), 7);
  RunSeconds(10.0f);
  for (const NavAgent* a : agents) EXPECT_NEAR(At(*a).z, 10.0f, 0.3f) << a->Object().Name();
}

TEST_F(CrowdTest, AnAgentThatLeftTheCrowdIsNoLongerInTheWay) {
  Floor();
  NavAgent& standing = Agent("Standing", {0, kLift, 0});
  RunSeconds(0.5f);
  world.Destroy(standing.Object());
  NavAgent& walker = Agent("Walker", {-10, kLift, 0});
  walker.SetDestination({10, kLift, 0});
  float widest = 0.0f;
  RunUntil([&] { return At(walker).x > 9.0f; }, 10.0f,
           [&] { widest = std::max(widest, std::abs(At(walker).z)); });
  EXPECT_GT(At(walker).x, 9.0f);
  EXPECT_LT(widest, 0.05f) << "the walker stepped round where the other one stood";
}

// Three walls across the floor, each with a gap at one end, the ends alternating: the way
// through turns at every gap.
class ZigzagTest : public NavTest {
 protected:
  ZigzagTest() {
    Floor();
    Block("WallA", {-5, 0, -4}, {30, 3, 1});
    Block("WallB", {5, 0, 0}, {30, 3, 1});
    Block("WallC", {-5, 0, 4}, {30, 3, 1});
  }
  static constexpr glm::vec3 kStart{0, kLift, -10};
  static constexpr glm::vec3 kGoal{0, kLift, 10};
  // Inside a wall, with a little of an agent's radius: the mesh keeps it clear to within a cell.
  static bool InAWall(glm::vec3 p) {
    const auto in = [&](float cx, float cz) {
      return std::abs(p.x - cx) < 15.4f && std::abs(p.z - cz) < 0.75f;
    };
    return in(-5, -4) || in(5, 0) || in(-5, 4);
  }
};

TEST_F(ZigzagTest, SeldomLookingAgentStillTurnsEveryCornerAndMeasuresThePath) {
  NavMesh::Of(world).Settings().steerInterval = 60;  // one look a second, unless at a corner
  NavAgent& agent = Agent("Enemy", kStart);
  agent.SetDestination(kGoal);
  ASSERT_TRUE(RunUntil([&] { return !agent.PathPending(); }, 1.0f));
  // Through the three gaps: about 69, against the straight 20.
  const float start = agent.RemainingDistance();
  EXPECT_NEAR(start, 69.0f, 4.0f);
  bool hitWall = false;
  bool grew = false;
  float last = start;
  const bool arrived = RunUntil([&] { return Planar(At(agent), kGoal) < 0.3f; }, 40.0f,
                                [&] {
                                  hitWall = hitWall || InAWall(At(agent));
                                  const float now = agent.RemainingDistance();
                                  grew = grew || now > last + 0.1f;
                                  last = now;
                                });
  EXPECT_TRUE(arrived) << "ended at x " << At(agent).x << " z " << At(agent).z;
  EXPECT_FALSE(hitWall);
  EXPECT_FALSE(grew) << "the measured rest of the path only shrinks";
}

// A block fills the floor's far left, so the way from the near left to the far right turns once,
// round the block's near right corner: two legs of about 20.7.
class BendTest : public NavTest {
 protected:
  BendTest() {
    Floor();
    Block("Block", {-6, 0, 6}, {28, 3, 28});
  }
  static constexpr glm::vec3 kStart{-12, kLift, -11};
  static constexpr glm::vec3 kGoal{11, kLift, 12};
  // Where the way turns: the mesh keeps a radius and a cell's rounding clear of the block, and
  // cuts the corner of its outline a little.
  static constexpr glm::vec3 kCorner{8.8f, kLift, -8.3f};
  static float Legs(glm::vec3 from) { return Planar(from, kCorner) + Planar(kCorner, kGoal); }
  // How far the agent's centre is from the block, across the floor.
  static float Clearance(glm::vec3 p) {
    return glm::length(glm::vec2(std::max(p.x - 8.0f, 0.0f), std::max(-8.0f - p.z, 0.0f)));
  }
};

// Starting and stopping cost it a moment, and the turn begun early cuts the corner a little.
TEST_F(BendTest, TheAgentWalksTheBendInAboutItsLengthOverItsSpeed) {
  NavAgent& agent = Agent("Enemy", kStart);
  agent.SetDestination(kGoal);
  float closest = 1e9f;
  int frames = 0;
  const bool arrived = RunUntil([&] { return Planar(At(agent), kGoal) < 0.2f; }, 30.0f,
                                [&] {
                                  closest = std::min(closest, Clearance(At(agent)));
                                  ++frames;
                                });
  ASSERT_TRUE(arrived) << "ended at x " << At(agent).x << " z " << At(agent).z;
  const float walked = static_cast<float>(frames) * kFrame;
  const float least = Legs(kStart) / agent.speed;
  EXPECT_GT(walked, least);
  EXPECT_LT(walked, least + 0.8f);
  EXPECT_GT(closest, agent.radius) << "its body cut across the block's corner";
}

// Up to the bend and round it, the rest of the way runs to the corner and on to the goal.
TEST_F(BendTest, UpToTheBendAndRoundItTheRemainingDistanceIsTheTwoLegs) {
  NavAgent& agent = Agent("Enemy", kStart);
  agent.SetDestination(kGoal);
  ASSERT_TRUE(RunUntil([&] { return !agent.PathPending(); }, 1.0f));
  float worst = 0.0f;
  glm::vec3 worstAt = At(agent);
  const bool rounded = RunUntil([&] { return At(agent).x > kCorner.x; }, 10.0f,
                                [&] {
                                  const float error =
                                      std::abs(agent.RemainingDistance() - Legs(At(agent)));
                                  if (error > worst) {
                                    worst = error;
                                    worstAt = At(agent);
                                  }
                                });
  ASSERT_TRUE(rounded);
  EXPECT_LT(worst, 0.1f) << "at x " << worstAt.x << " z " << worstAt.z;
}

// Side by side at their goals, each agent's push away from the other balances its pull back to
// its own goal: the speed times the offset over the slow-down reach (two radii) against the
// separation weight (2) times 1 - gap^2 / range^2 (the range six radii).
TEST_F(CrowdTest, TwoAgentsSideBySidePartByASetAmountWithoutDrifting) {
  Floor();
  NavAgent& left = Agent("Left", {-0.6f, kLift, -5});
  NavAgent& right = Agent("Right", {0.6f, kLift, -5});
  left.SetDestination({-0.6f, kLift, 5});
  right.SetDestination({0.6f, kLift, 5});
  float drift = 0.0f;
  float fastest = 0.0f;
  RunUntil(
      [] { return false; }, 10.0f,
      [&] {
        drift = std::max(drift, std::abs(At(left).x + At(right).x) / 2.0f);
        fastest = std::max({fastest, glm::length(left.Velocity()), glm::length(right.Velocity())});
      });
  EXPECT_LE(fastest, left.speed + 1e-3f) << "the push apart sped them up";

  const float pull = left.speed / (2.0f * left.radius) / 2.0f;  // per unit of the gap
  const float range = 6.0f * left.radius;
  // pull * (gap - 1.2) = 2 * (1 - gap^2 / range^2), solved for the gap.
  const float a = 2.0f / (range * range);
  const float b = pull;
  const float c = -(pull * 1.2f + 2.0f);
  const float gap = (-b + std::sqrt(b * b - 4.0f * a * c)) / (2.0f * a);
  EXPECT_NEAR(At(right).x - At(left).x, gap, 0.01f);
  EXPECT_LT(drift, 0.03f) << "the pair drifted sideways";
  EXPECT_NEAR((At(left).x + At(right).x) / 2.0f, 0.0f, 1e-3f);
  EXPECT_NEAR(At(left).z, 5.0f, 0.01f);
  EXPECT_NEAR(At(right).z, 5.0f, 0.01f);
}

}  // namespace
}  // namespace nav

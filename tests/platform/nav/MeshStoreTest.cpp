// A mesh made once in the process serves every world whose level stands as it stood, and only
// those: each test makes its worlds one after another, as game sessions do.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"

namespace nav {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::vec3 kStart{-6, 1, 0};
constexpr glm::vec3 kGoal{6, 1, 0};
constexpr int kFrames = 240;

struct Level {
  glm::vec3 wallAt{0, 0, 0};  // the base of a wall 16 long across the way
  std::function<void(BuildSettings&)> settings = [](BuildSettings&) {};
};

// One world of its own with `level` in it, its agent sent from kStart to kGoal.
struct Walk {
  float firstPlan = 0.0f;          // the remaining distance once the path is planned
  std::vector<glm::vec3> visited;  // the agent's place after each frame
};

Walk WalkIn(const Level& level) {
  engine::TypeRegistry registry;
  engine::AddRegisteredTypes(registry);
  engine::World world{registry, 11};
  NavMesh& navigation = NavMesh::Add(world);
  auto block = [&](glm::vec3 base, glm::vec3 size) {
    engine::SceneObject& o = world.CreateObject("Block");
    o.GetTransform().SetPosition(base + glm::vec3(0.0f, size.y * 0.5f, 0.0f));
    o.Add<physics::BoxCollider>().size = size;
  };
  block({0, -0.2f, 0}, {40, 0.2f, 40});
  block(level.wallAt, {1, 3, 16});
  level.settings(navigation.Settings());
  engine::SceneObject& enemy = world.CreateObject("Enemy");
  enemy.GetTransform().SetPosition(kStart);
  NavAgent& agent = enemy.Add<NavAgent>();
  agent.SetDestination(kGoal);
  Walk walk;
  for (int i = 0; i < kFrames; ++i) {
    world.Step(kFrame);
    if (walk.firstPlan == 0.0f && !agent.PathPending()) walk.firstPlan = agent.RemainingDistance();
    walk.visited.push_back(enemy.GetTransform().Position());
  }
  return walk;
}

// Round the end of the wall, passing it an agent's radius off: twice the hypotenuse of 6
// across and the half wall, widened, along.
float RoundTheWall(float radius) {
  return 2.0f * std::hypot(6.0f, 8.0f + radius);
}

TEST(MeshStoreTest, ALevelMadeAgainInANewWorldIsWalkedExactlyAsBefore) {
  const Walk first = WalkIn({});
  const Walk again = WalkIn({});
  EXPECT_NEAR(first.firstPlan, RoundTheWall(0.5f), 1.5f);
  EXPECT_EQ(again.firstPlan, first.firstPlan);
  EXPECT_EQ(again.visited, first.visited);
}

// Each changed level comes after the level it was changed from, whose mesh is then kept: the
// plan must be the changed level's, not the kept one's (round the wall, about 21).
TEST(MeshStoreTest, AMeshIsNeverServedForALevelThatChanged) {
  struct Case {
    const char* change;
    Level level;
    float shortest;  // the plan's bounds
    float longest;
  };
  const Case cases[] = {
      {"the wall moved out of the way", {.wallAt = {0, 0, 30}}, 11.5f, 12.5f},
      // Kept further off the wall's end, and its corners cut coarser.
      {"a wider agent radius",
       {.settings = [](BuildSettings& s) { s.agentRadius = 3.0f; }},
       RoundTheWall(3.0f),
       RoundTheWall(3.0f) + 3.0f},
  };
  for (const Case& c : cases) {
    WalkIn({});
    const float plan = WalkIn(c.level).firstPlan;
    EXPECT_GE(plan, c.shortest) << c.change;
    EXPECT_LE(plan, c.longest) << c.change;
  }
}

}  // namespace
}  // namespace nav

#include "platform/nav/LevelGeometry.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "NavFixture.h"
#include "platform/physics/Body.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace nav {
namespace {

using LevelGeometryTest = NavTest;

struct Bounds {
  glm::vec3 min{1e9f};
  glm::vec3 max{-1e9f};
};

Bounds BoundsOf(const LevelGeometry& g) {
  Bounds b;
  for (int i = 0; i < g.VertexCount(); ++i) {
    const glm::vec3 v(g.vertices[i * 3], g.vertices[i * 3 + 1], g.vertices[i * 3 + 2]);
    b.min = glm::min(b.min, v);
    b.max = glm::max(b.max, v);
  }
  return b;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Every triangle's first two edges point out of its shape: a floor faces up, a ceiling down.
TEST_F(LevelGeometryTest, BoxFacesPointOutwards) {
  Block("Box", {0, 0, 0}, {2, 2, 2});
  const LevelGeometry g = GatherLevelGeometry(world);
  ASSERT_EQ(g.TriangleCount(), 12);
  const glm::vec3 centre(0, 1, 0);
  for (int t = 0; t < g.TriangleCount(); ++t) {
    glm::vec3 p[3];
    for (int k = 0; k < 3; ++k) {
      const int v = g.triangles[t * 3 + k];
      p[k] = {g.vertices[v * 3], g.vertices[v * 3 + 1], g.vertices[v * 3 + 2]};
    }
    const glm::vec3 normal = glm::cross(p[1] - p[0], p[2] - p[0]);
    EXPECT_GT(glm::dot(normal, (p[0] + p[1] + p[2]) / 3.0f - centre), 0.0f) << "triangle " << t;
  }
}

// Shapes land where the physics world puts them: the object's pose, its scale, the centre.
TEST_F(LevelGeometryTest, ShapesFollowTheirObjectsPose) {
  engine::SceneObject& box = world.CreateObject("Box");
  box.GetTransform().SetPosition({10, 0, 0});
  box.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  box.GetTransform().SetLocalScale({2, 1, 1});
  auto& collider = box.Add<physics::BoxCollider>();
  collider.size = {1, 2, 4};
  collider.center = {0, 1, 0};
  Bounds b = BoundsOf(GatherLevelGeometry(world));
  // 2 x 2 x 4 before the turn; a quarter turn swaps x and z.
  ExpectNear(b.min, {8, 0, -1});
  ExpectNear(b.max, {12, 2, 1});

  world.Destroy(box);
  Frames(1);
  engine::SceneObject& pill = world.CreateObject("Pill");
  pill.GetTransform().SetPosition({0, 5, 0});
  auto& capsule = pill.Add<physics::CapsuleCollider>();
  capsule.radius = 0.5f;
  capsule.height = 4.0f;
  capsule.direction = physics::Axis::X;
  b = BoundsOf(GatherLevelGeometry(world));
  EXPECT_NEAR(b.min.x, -2.0f, 1e-3f);
  EXPECT_NEAR(b.max.x, 2.0f, 1e-3f);
  EXPECT_NEAR(b.max.y - b.min.y, 1.0f, 1e-3f);

  // Upright, its radius taken from the wider of the other two axes.
  capsule.direction = physics::Axis::Y;
  capsule.height = 3.0f;
  pill.GetTransform().SetLocalScale({2, 1, 1});
  b = BoundsOf(GatherLevelGeometry(world));
  ExpectNear(b.max - b.min, {2, 3, 2});
  // Shorter than it is wide: a ball.
  capsule.height = 0.5f;
  b = BoundsOf(GatherLevelGeometry(world));
  ExpectNear(b.max - b.min, {2, 2, 2});
}

// Only what stands still and blocks counts: not triggers, not what moves with a body, not an
// agent's own collider, not what is switched off.
TEST_F(LevelGeometryTest, OnlyStaticSolidCollidersOfTheLevelCount) {
  Floor();
  const int floorTriangles = GatherLevelGeometry(world).TriangleCount();

  Block("Trigger", {5, 0, 5}, {1, 1, 1}).Get<physics::BoxCollider>()->isTrigger = true;
  engine::SceneObject& hero = Block("Hero", {-5, 0, 5}, {1, 2, 1});
  hero.Add<physics::Body>().isKinematic = true;
  Block("Crate", {0, 0, 9}, {1, 1, 1}).Add<physics::Body>();
  NavAgent& enemy = Agent("Enemy", {3, 1, 3});
  engine::SceneObject& part = world.CreateObject("Part", &enemy.Object());
  part.Add<physics::CapsuleCollider>();
  Block("Off", {7, 0, 7}, {1, 1, 1}).Get<physics::BoxCollider>()->SetEnabled(false);
  Block("Hidden", {-7, 0, -7}, {1, 1, 1}).SetActive(false);
  EXPECT_EQ(GatherLevelGeometry(world).TriangleCount(), floorTriangles);

  world.CreateObject("Rock").Add<physics::SphereCollider>();
  EXPECT_GT(GatherLevelGeometry(world).TriangleCount(), floorTriangles);
}

}  // namespace
}  // namespace nav

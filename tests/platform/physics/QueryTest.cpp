/*
 * Builds small scenes with the fixture's Box, Ball and AddBody helpers, then casts rays and
 * spheres or overlaps a sphere, and checks which colliders answer, in what order and how far away.
 * A freshly made collider can be queried at once, while a moved transform reaches the queries
 * through SyncTransforms or a step. Layer masks, the trigger mode and an ignored object narrow the
 * answers.
 */
#include "PhysicsFixture.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace physics {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RayReportsTheNearestColliderWithItsPointNormalAndDistance) {
  Box("far", {0, 0, 10});
  Box("near", {0, 0, 5});
  // The direction has length 2, yet the distance is in world units: 5 minus half the unit box is
  // 4.5, not 2.25.
  const auto hit = physics.Raycast({0, 0, 0}, {0, 0, 2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "near");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  EXPECT_FALSE(hit->isTrigger);
  EXPECT_EQ(hit->collider.Get(), hit->object->Get<Collider>());

  const auto all = physics.RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].object->Name(), "near");
  EXPECT_EQ(all[1].object->Name(), "far");
  // The near face at 4.5 lies beyond a limit of 4, so nothing is hit.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(QueryTest, TriggersAndLayersAreFilteredAsAsked) {
  Box("trigger", {0, 0, 3}, glm::vec3(1.0f), true);
  Box("onLayer5", {0, 0, 6}).SetLayer(5);
  Box("ignored", {0, 0, 9}).SetLayer(kIgnoreQueriesLayer);

  const auto all = physics.RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 2u) << "the default mask leaves out the ignore layer";
  EXPECT_TRUE(all[0].isTrigger);
  EXPECT_EQ(all[1].object->Name(), "onLayer5");

  EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1}, kUnbounded, kDefaultQueryMask, Triggers::Ignore)
                ->object->Name(),
            "onLayer5");
  // A mask naming the ignore layer reaches the box on it and leaves out the two nearer ones.
  EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1}, kUnbounded, LayerBit(kIgnoreQueriesLayer))
                ->object->Name(),
            "ignored");
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, kUnbounded, LayerBit(7)));
}

TEST_F(QueryTest, SphereCastCatchesWhatTheThinRayMisses) {
  // The post spans x 0.75 to 1.25, so a ray along x 0 misses it while a sphere of radius 0.8
  // overlaps its edge by 0.05. They touch when the sphere's centre is at about z 4.47.
  Box("post", {1.0f, 0, 5}, glm::vec3(0.5f));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  const auto hit = physics.SphereCast({0, 0, 0}, 0.8f, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "post");
  EXPECT_GT(hit->distance, 3.5f);
  EXPECT_LT(hit->distance, 5.0f);
}

// A cast from inside a character outward: its body's colliders, its own and a trigger riding on
// it are passed over, whatever kind of cast; everything else is seen as before.
TEST_F(QueryTest, ACastIgnoringACharacterPassesOverAllItsCollidersAndSeesWhatLiesBeyond) {
  engine::SceneObject& hero = Box("hero", {0, 0, 0}, {1, 2, 1});
  AddBody(hero, false);
  engine::SceneObject& pack = world.CreateObject("pack", &hero);
  pack.Add<BoxCollider>().size = glm::vec3(0.5f);
  engine::SceneObject& reach = world.CreateObject("reach", &hero);
  auto& sensor = reach.Add<SphereCollider>();
  sensor.radius = 1.5f;
  sensor.isTrigger = true;
  Box("wall", {0, 0, 6});
  Steps();
  // Radius 0 acts as a ray and stops at the wall's face, 5.5; radius 0.3 stops that much earlier,
  // at 5.2.
  for (const float radius : {0.0f, 0.3f}) {
    const auto all = physics.SphereCastAll({0, 0, 0}, radius, {0, 0, 1}, 10.0f, kDefaultQueryMask,
                                           Triggers::Hit, &hero);
    ASSERT_EQ(all.size(), 1u) << "radius " << radius;
    EXPECT_EQ(all[0].object->Name(), "wall");
    EXPECT_NEAR(all[0].distance, 5.5f - radius, 0.05f);
  }
  // Triggers are left out here because the sensor, reaching to z -1.5, would be met before the
  // hero's own face.
  EXPECT_EQ(physics.Raycast({0, 0, -5}, {0, 0, 1}, 20.0f, kDefaultQueryMask, Triggers::Ignore)
                ->object->Name(),
            "hero")
      << "not ignored, it is in the way";
}

TEST_F(QueryTest, OverlapSphereFindsEachTouchingColliderOnce) {
  Box("inside", {0, 0, 0});
  // Its centre lies outside the radius of 2, so it is found by its surface reaching in.
  Ball("edge", {2.4f, 0, 0});
  Box("outside", {5, 0, 0});
  engine::SceneObject& twoShapes = Box("twoShapes", {0, 2, 0});
  // A second collider on one object gives a second entry, hence the name twice below.
  twoShapes.Add<SphereCollider>();

  std::vector<std::string> names;
  for (const auto& c : physics.OverlapSphere({0, 0, 0}, 2.0f)) names.push_back(c->Object().Name());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"edge", "inside", "twoShapes", "twoShapes"}));
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 2.0f, LayerBit(9)).empty());
}

TEST_F(QueryTest, CollidersFollowTheirObjectsAndLeaveWhenDisabledOrDestroyed) {
  engine::SceneObject& wall = Box("wall", {0, 0, 5});
  Steps();
  wall.GetTransform().SetPosition({0, 0, 8});
  // Carries the new position over without a step; the face is then at 8 - 0.5.
  physics.SyncTransforms();
  EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-3f);

  // Disabling and enabling, of the collider or the whole object, show in the next query without a
  // step.
  wall.Get<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  wall.Get<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  wall.SetActive(false);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  // Active again, so that the last miss can come from the destruction alone.
  wall.SetActive(true);
  world.Destroy(wall);
  Steps();
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(QueryTest, ScaleAndCentreShapeTheCollider) {
  engine::SceneObject& box = Box("scaled", {0, 0, 10});
  box.GetTransform().SetLocalScale({1, 1, 4});
  // The centre is scaled too: -0.5 times 4 moves the middle from z 10 to 8, and half the depth of
  // 4 puts the face at 6.
  box.Get<BoxCollider>()->center = {0, 0, -0.5f};
  Steps();
  // Four units deep, its middle moved half a unit (times the scale) towards the ray.
  EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 6.0f, 1e-3f);
}

TEST_F(QueryTest, ChildColliderOfABodyIsReportedAsItself) {
  engine::SceneObject& ship = world.CreateObject("ship");
  AddBody(ship, false);
  engine::SceneObject& wing = world.CreateObject("wing", &ship);
  wing.GetTransform().SetLocalPosition({0, 0, 5});
  wing.Add<BoxCollider>();
  Steps();
  const auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "wing");
  EXPECT_EQ(hit->collider->AttachedBody(), ship.Get<Body>());
}

}  // namespace
}  // namespace physics

/*
 * Checks rays, swept spheres and sphere overlaps against small scenes laid out mostly along the z
 * axis, so that the expected distances can be worked out by hand. Tests place objects with the
 * fixture's helpers, step or sync the world after changes to bodies, children or transforms, and
 * then query. Filters by layer, trigger and ignored object are checked both for what they drop and
 * for what stays visible behind it. A box made without a size is one unit across, so its near face
 * lies half a unit before its centre.
 */
#include "PhysicsFixture.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace physics {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RayReportsTheNearestColliderWithItsPointNormalAndDistance) {
  // The farther box is made first, so an answer in order of creation would fail.
  Box("far", {0, 0, 10});
  Box("near", {0, 0, 5});
  // The direction is two units long, yet the distance stays in world units: 5 less half a box
  // gives 4.5, not 2.25.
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
  // The near face at 4.5 lies past the limit of 4. The zero direction after it must give no hit
  // either.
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

  // Ignoring triggers must let the ray go on to the box at 6, not end it at the trigger.
  EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1}, kUnbounded, kDefaultQueryMask, Triggers::Ignore)
                ->object->Name(),
            "onLayer5");
  // A mask that names the ignore layer does reach it, and passes over the two nearer boxes, whose
  // layers it lacks.
  EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1}, kUnbounded, LayerBit(kIgnoreQueriesLayer))
                ->object->Name(),
            "ignored");
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, kUnbounded, LayerBit(7)));
}

TEST_F(QueryTest, SphereCastCatchesWhatTheThinRayMisses) {
  Box("post", {1.0f, 0, 5}, glm::vec3(0.5f));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  // The post spans x 0.75 to 1.25, so a ray along x = 0 goes by while a ball of 0.8 catches its
  // edge. That edge is at z 4.75 and the square root of 0.64 - 0.5625 is about 0.28, so the ball's
  // centre travels about 4.47.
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
  // Neither child has a body of its own. The pack lies within the hero's box and the sensor
  // reaches out 1.5 around it, so a cast from the centre starts inside all three.
  engine::SceneObject& pack = world.CreateObject("pack", &hero);
  pack.Add<BoxCollider>().size = glm::vec3(0.5f);
  engine::SceneObject& reach = world.CreateObject("reach", &hero);
  auto& sensor = reach.Add<SphereCollider>();
  sensor.radius = 1.5f;
  sensor.isTrigger = true;
  Box("wall", {0, 0, 6});
  Steps();
  for (const float radius : {0.0f, 0.3f}) {
    const auto all = physics.SphereCastAll({0, 0, 0}, radius, {0, 0, 1}, 10.0f, kDefaultQueryMask,
                                           Triggers::Hit, &hero);
    ASSERT_EQ(all.size(), 1u) << "radius " << radius;
    EXPECT_EQ(all[0].object->Name(), "wall");
    // The wall's face is at 5.5 and a ball's centre stops one radius short of it: 5.5 for the ray,
    // 5.2 for the ball of 0.3.
    EXPECT_NEAR(all[0].distance, 5.5f - radius, 0.05f);
  }
  // Triggers are ignored here because the sensor's surface, at z -1.5, would be met before the
  // hero's face at -0.5.
  EXPECT_EQ(physics.Raycast({0, 0, -5}, {0, 0, 1}, 20.0f, kDefaultQueryMask, Triggers::Ignore)
                ->object->Name(),
            "hero")
      << "not ignored, it is in the way";
}

// SphereCastHits stops at the first hit it finds: it must say what SphereCast says, whichever
// of several hits that is, and whatever the filters leave out.
TEST_F(QueryTest, SphereCastHitsSaysWhetherSphereCastFindsAnything) {
  // Casts that start at the origin begin inside the hero and name it as ignored; those from z 1
  // start clear of its box, which ends at 0.5.
  engine::SceneObject& hero = Box("hero", {0, 0, 0}, {1, 2, 1});
  AddBody(hero, false);
  world.CreateObject("pack", &hero).Add<BoxCollider>().size = glm::vec3(0.5f);
  Box("trigger", {0, 0, 3}, glm::vec3(1.0f), true);
  Box("onLayer5", {0, 0, 6}).SetLayer(5);
  engine::SceneObject& cart = Box("cart", {0, 0, 9});
  AddBody(cart, false);
  // The load sits 2 above the cart: off the line of the casts ahead, but first in the way of one
  // coming down from y 4.
  engine::SceneObject& load = world.CreateObject("load", &cart);
  load.GetTransform().SetLocalPosition({0, 2, 0});
  load.Add<SphereCollider>();
  Box("far", {0, 0, 12});
  // A body all of whose colliders the mask leaves out, above a box it takes.
  engine::SceneObject& crate = Box("crate", {5, 0, 0});
  // Crate and lid are each put on layer 5, so a mask of layer 0 has nothing to hit on this body
  // and must go on to the ground.
  crate.SetLayer(5);
  AddBody(crate, false);
  engine::SceneObject& lid = world.CreateObject("lid", &crate);
  lid.GetTransform().SetLocalPosition({0, 2, 0});
  lid.Add<BoxCollider>();
  lid.SetLayer(5);
  Box("ground", {5, -3, 0});
  Box("post", {1.0f, 0, -5}, glm::vec3(0.5f));
  Steps();
  struct Case {
    const char* what;
    glm::vec3 origin;
    float radius;
    glm::vec3 direction;
    float distance;
    LayerMask mask;
    Triggers triggers;
    const engine::SceneObject* ignored;
    bool hits;
  };
  const LayerMask all = kDefaultQueryMask;
  const glm::vec3 ahead{0, 0, 1};
  // Reach is the start plus the distance plus the radius. From z 1, a distance of 1 ends at 2.3,
  // short of the trigger's face at 2.5; a distance of 3 ends at 4.3, past the trigger but short of
  // the next face at 5.5. From y 4 downward, 1.5 ends at 2.2, which touches the load but not the
  // cart's top at 0.5.
  const Case cases[] = {
      {"through everything", {0, 0, 1}, 0.3f, ahead, 20, all, Triggers::Hit, nullptr, true},
      {"several hits, triggers passed over",
       {0, 0, 1},
       0.3f,
       ahead,
       20,
       all,
       Triggers::Ignore,
       nullptr,
       true},
      {"short of everything", {0, 0, 1}, 0.3f, ahead, 1, all, Triggers::Hit, nullptr, false},
      {"only a trigger in reach", {0, 0, 1}, 0.3f, ahead, 3, all, Triggers::Ignore, nullptr, false},
      {"only a trigger in reach, triggers hit",
       {0, 0, 1},
       0.3f,
       ahead,
       3,
       all,
       Triggers::Hit,
       nullptr,
       true},
      {"only another layer in reach",
       {0, 0, 4},
       0.3f,
       ahead,
       2,
       LayerBit(0),
       Triggers::Hit,
       nullptr,
       false},
      {"only a body's child", {0, 4, 9}, 0.3f, {0, -1, 0}, 1.5f, all, Triggers::Hit, nullptr, true},
      {"past a body the mask leaves out",
       {5, 4, 0},
       0.3f,
       {0, -1, 0},
       10,
       LayerBit(0),
       Triggers::Hit,
       nullptr,
       true},
      {"a thin ray", {0, 0, 1}, 0.0f, ahead, 20, all, Triggers::Ignore, nullptr, true},
      {"a thin ray past the post", {0, 0, 0}, 0.0f, -ahead, 10, all, Triggers::Hit, &hero, false},
      {"a ball catches the post", {0, 0, 0}, 0.8f, -ahead, 10, all, Triggers::Hit, &hero, true},
      {"inside the ignored hero only", {0, 0, 0}, 0.3f, ahead, 1, all, Triggers::Hit, &hero, false},
      {"out of the ignored hero", {0, 0, 0}, 0.3f, ahead, 20, all, Triggers::Ignore, &hero, true},
      {"no direction", {0, 0, 1}, 0.3f, glm::vec3(0.0f), 20, all, Triggers::Hit, nullptr, false},
  };
  // Shows that the line from z 1 really has several hits on it, so the cases below do not pass for
  // want of choice.
  std::vector<std::string> names;
  for (const Hit& hit : physics.SphereCastAll({0, 0, 1}, 0.3f, ahead, 20)) {
    names.push_back(hit.object->Name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"trigger", "onLayer5", "cart", "far"}))
      << "SphereCastAll still finds them all, nearest first";
  // Both calls are held to the same written answer, so they cannot pass by being wrong alike.
  for (const Case& c : cases) {
    EXPECT_EQ(
        physics
            .SphereCast(c.origin, c.radius, c.direction, c.distance, c.mask, c.triggers, c.ignored)
            .has_value(),
        c.hits)
        << c.what;
    EXPECT_EQ(physics.SphereCastHits(c.origin, c.radius, c.direction, c.distance, c.mask,
                                     c.triggers, c.ignored),
              c.hits)
        << c.what;
  }
}

TEST_F(QueryTest, OverlapSphereFindsEachTouchingColliderOnce) {
  Box("inside", {0, 0, 0});
  // The ball's centre is outside the sphere of 2; its own radius brings it into touch.
  Ball("edge", {2.4f, 0, 0});
  Box("outside", {5, 0, 0});
  // Results count colliders, not objects: two shapes on one object give its name twice.
  engine::SceneObject& twoShapes = Box("twoShapes", {0, 2, 0});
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
  // The sync alone brings the move to the queries, with no step between; the face is then at 8 -
  // 0.5 = 7.5.
  physics.SyncTransforms();
  EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-3f);

  // Enabling and activity are expected to show in the very next query, without a sync or a step.
  wall.Get<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  wall.Get<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  wall.SetActive(false);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  // Made active again so that the last miss comes from the destruction, which is checked after
  // stepping.
  wall.SetActive(true);
  world.Destroy(wall);
  Steps();
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(QueryTest, ScaleAndCentreShapeTheCollider) {
  engine::SceneObject& box = Box("scaled", {0, 0, 10});
  box.GetTransform().SetLocalScale({1, 1, 4});
  // The centre is in the box's own units, so the scale of 4 applies to it: the middle lands at 10
  // - 2 = 8 and the face at 8 - 2 = 6. Left unscaled, it would give 7.5.
  box.Get<BoxCollider>()->center = {0, 0, -0.5f};
  Steps();
  // Four units deep, its middle moved half a unit (times the scale) towards the ray.
  EXPECT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 6.0f, 1e-3f);
}

TEST_F(QueryTest, ChildColliderOfABodyIsReportedAsItself) {
  engine::SceneObject& ship = world.CreateObject("ship");
  AddBody(ship, false);
  // The body is on the ship and the collider on the wing, so the hit must name the wing while its
  // collider leads back to the ship's body.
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

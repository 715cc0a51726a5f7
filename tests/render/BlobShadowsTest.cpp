// Where the soft shadows fall: under what casts one, on what lies below, and how they fade.

#include <gtest/gtest.h>

#include "platform/engine/WorldFixture.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/GroundDamageReceiver.h"
#include "render/BlobShadows.h"

namespace render {
namespace {

// Builds a small physics world per test, with one wide ground box whose top is at y = 0, and
// checks the spots CollectShadowSpots returns for the boxes standing over it. Thing makes a box
// that casts nothing until a test gives it a tag or a receiver. Spots steps the world before
// collecting, so a test can move a box and ask again at once.
class BlobShadowsTest : public engine::WorldTest {
 protected:
  BlobShadowsTest() {
    physics::PhysicsWorld::Add(world);
    engine::SceneObject& ground = world.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -1, 0});
    ground.Add<physics::BoxCollider>().size = {100, 2, 100};  // its top at y = 0
  }

  // A drawn box of `width` at `at`, with its own solid collider.
  engine::SceneObject& Thing(glm::vec3 at, float width = 1.0f) {
    engine::SceneObject& o = world.CreateObject("Thing");
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalScale(glm::vec3(width));
    o.Add<graphics::MeshRenderer>();
    o.Add<physics::BoxCollider>();
    return o;
  }

  std::vector<ShadowSpot> Spots(const std::vector<float>& water = {}) {
    world.Step(1.0f / 50.0f);  // the colliders take their places
    return CollectShadowSpots(world, water);
  }
};

TEST_F(BlobShadowsTest, TaggedObjectsAndReceiversCastOnTheGroundPastTheirOwnColliders) {
  Thing({0, 0.5f, 0});  // untagged and without a receiver: no shadow
  Thing({5, 0.5f, 0}).SetTag("Player");
  Thing({-5, 0.5f, 0}).Add<weapons::GroundDamageReceiver>();
  Thing({0, 0.5f, 5}).SetTag("Enemy");
  const std::vector<ShadowSpot> spots = Spots();
  // Must stop the test here: with no spots at all the loop below would pass without checking
  // anything.
  ASSERT_EQ(spots.size(), 3u);
  for (const ShadowSpot& spot : spots) {
    EXPECT_NEAR(spot.centre.y, 0.0f, 1e-3f) << "on the ground, not on its own box";
    EXPECT_GT(spot.radius, 0.5f) << "wider than the box's half";
    EXPECT_NEAR(spot.strength, 1.0f - 0.5f / kShadowReach, 1e-3f);
  }
}

TEST_F(BlobShadowsTest, HigherUpAShadowIsFainterAndWiderAndOutOfReachThereIsNone) {
  engine::SceneObject& low = Thing({0, 0.5f, 0});
  low.SetTag("Enemy");
  // Copied, because the returned vector dies with this statement; at() throws on an empty result,
  // which fails the test.
  const ShadowSpot near = Spots().at(0);
  low.GetTransform().SetPosition({0, 20, 0});
  const ShadowSpot far = Spots().at(0);
  EXPECT_LT(far.strength, near.strength);
  EXPECT_GT(far.radius, near.radius);
  low.GetTransform().SetPosition({0, kShadowReach + 5, 0});
  EXPECT_TRUE(Spots().empty());
  // The ground ends at x = 50, so the height of 1, well within reach, finds nothing below.
  low.GetTransform().SetPosition({500, 1, 0});
  EXPECT_TRUE(Spots().empty()) << "nothing below, beyond the ground";
}

TEST_F(BlobShadowsTest, OnTheSeaTheShadowLiesOnTheWaterAboveTheBed) {
  Thing({0, 0.5f, 0}).SetTag("Enemy");
  // Both levels are below the box's centre at 0.5, and 0.3 also tops the ground at 0.
  EXPECT_NEAR(Spots({-0.4f, 0.3f}).at(0).centre.y, 0.3f, 1e-4f) << "the higher surface";
  EXPECT_TRUE(Spots({-0.4f, 0.3f}).at(0).onWater);
  EXPECT_NEAR(Spots({-2.0f}).at(0).centre.y, 0.0f, 1e-3f) << "water under the ground";
  EXPECT_FALSE(Spots({-2.0f}).at(0).onWater);
  // A surface at 3 is above the caster and must be passed over for the ground.
  EXPECT_NEAR(Spots({3.0f}).at(0).centre.y, 0.0f, 1e-3f) << "water over the object";
  EXPECT_FALSE(Spots({3.0f}).at(0).onWater);
}

TEST_F(BlobShadowsTest, GroundLaidAtTheSeaWithinItsWavesTakesTheShadowOnTheWaves) {
  Thing({0, 0.5f, 0}).SetTag("Enemy");
  // Water 0.08 under the ground's top still takes the shadow, while water 1 under it does not: the
  // margin lies between the two.
  const ShadowSpot spot = Spots({-0.08f}).at(0);
  EXPECT_TRUE(spot.onWater) << "a surface to ride on, just over the rolling sea";
  EXPECT_NEAR(spot.centre.y, -0.08f, 1e-4f);
  EXPECT_FALSE(Spots({-1.0f}).at(0).onWater) << "a pier over the sea";
}

}  // namespace
}  // namespace render

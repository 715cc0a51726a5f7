// What a ray meets among the shapes an object's renderers draw.

#include "platform/engine/WorldFixture.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Picking.h"

namespace graphics {
namespace {

// Checks the distance at which a ray meets the shape drawn by an object's renderer, and which
// renderers take part. Each test builds objects in the inherited world and passes them to
// PickDistance, which gives no value on a miss. The rays have unit length directions, so distances
// read as world units.
class PickingTest : public engine::WorldTest {
 protected:
  PickingTest() { RegisterGraphicsTypes(registry); }

  static constexpr Ray kAlongZ{{0, 0, -10}, {0, 0, 1}};
};

TEST_F(PickingTest, TheRayMeetsTheShapeWhereTheObjectsPlaceScaleAndTurnPutIt) {
  engine::SceneObject& pillar = world.CreateObject("Pillar");
  pillar.Add<MeshRenderer>().shape = Shape::Cylinder;
  pillar.GetTransform().SetLocalScale({2, 3, 2});  // diameter 2, height 6
  // The ray starts at z -10 and the cylinder's radius is 1, so it meets the side at z -1, after 9
  // units.
  EXPECT_NEAR(*PickDistance(kAlongZ, pillar), 9.0f, 1e-5f);
  EXPECT_FALSE(PickDistance({{2.5f, 0, -10}, {0, 0, 1}}, pillar));
  // Half the height is 3, so a ray at y 2.5 still hits and one at 3.5 passes above.
  EXPECT_TRUE(PickDistance({{0, 2.5f, -10}, {0, 0, 1}}, pillar));
  EXPECT_FALSE(PickDistance({{0, 3.5f, -10}, {0, 0, 1}}, pillar));
  pillar.GetTransform().SetLocalEulerAngles({0, 0, 90});  // lying along x
  // The quarter turn about z swaps the two results: x 2.5 now lies within the length, and y 2.5 is
  // beyond the radius.
  EXPECT_TRUE(PickDistance({{2.5f, 0, -10}, {0, 0, 1}}, pillar));
  EXPECT_FALSE(PickDistance({{0, 2.5f, -10}, {0, 0, 1}}, pillar));
}

TEST_F(PickingTest, OnlyTheObjectsOwnEnabledRenderersCount) {
  engine::SceneObject& parent = world.CreateObject("Parent");
  engine::SceneObject& child = world.CreateObject("Child", &parent);
  child.Add<MeshRenderer>();
  // The child's renderer does not count for its parent, even though the ray would meet it.
  EXPECT_FALSE(PickDistance(kAlongZ, parent));
  EXPECT_TRUE(PickDistance(kAlongZ, child));
  child.Get<MeshRenderer>()->SetEnabled(false);
  EXPECT_FALSE(PickDistance(kAlongZ, child));
}

}  // namespace
}  // namespace graphics

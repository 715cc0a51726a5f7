// Local and world position, rotation, scale and Euler angles through a parent chain.

#include <cmath>

#include "platform/engine/GlmExpect.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldFixture.h"

namespace engine {
namespace {

const float kSqrt3 = std::sqrt(3.0f);

// With MakeBase's values a local point (x, y, z) lands at world (10 + 2z, 2y, -2x): forward turns
// to world x and right to minus world z. Most numbers expected below follow from this.
class TransformTest : public WorldTest {
 protected:
  // At (10, 0, 0), turned 90 degrees to the right, twice the size.
  SceneObject& MakeBase() {
    SceneObject& base = world.CreateObject("Base");
    Transform& t = base.GetTransform();
    t.SetLocalPosition({10.0f, 0.0f, 0.0f});
    t.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    t.SetLocalScale(glm::vec3(2.0f));
    return base;
  }
};

TEST_F(TransformTest, WorldPoseComesThroughARotatedAndScaledParentChain) {
  SceneObject& base = MakeBase();
  // No scale is set on the arm or the hand, so the factor 2 found at the end of the chain comes
  // from the base alone.
  SceneObject& arm = world.CreateObject("Arm", &base);
  arm.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
  arm.GetTransform().SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
  SceneObject& hand = world.CreateObject("Hand", &arm);
  hand.GetTransform().SetLocalPosition({0.0f, 0.0f, 3.0f});
  const Transform& a = arm.GetTransform();
  const Transform& h = hand.GetTransform();

  // Arm: 1 forward of the base, doubled, then turned right.
  EXPECT_TRUE(Near(a.Position(), {12.0f, 0.0f, 0.0f}));
  // The base turns about the vertical axis and the arm about its own right, so yaw and pitch
  // simply stand side by side, without any roll.
  EXPECT_TRUE(SameRotation(a.Rotation(), EulerToQuat({30.0f, 90.0f, 0.0f})));
  EXPECT_TRUE(SameAngles(a.EulerAngles(), {30.0f, 90.0f, 0.0f}));
  EXPECT_TRUE(SameAngles(a.LocalEulerAngles(), {30.0f, 0.0f, 0.0f}));
  // Hand: 3 along the arm's forward (pitched down 30 degrees, facing right), doubled.
  EXPECT_TRUE(Near(h.Position(), {12.0f + 3.0f * kSqrt3, -3.0f, 0.0f}));
  // Pitched down 30 degrees while facing world x: cos 30 along x and -sin 30 along y.
  EXPECT_TRUE(Near(h.Forward(), {kSqrt3 / 2.0f, -0.5f, 0.0f}));
  EXPECT_TRUE(SameAngles(h.EulerAngles(), {30.0f, 90.0f, 0.0f}));
  EXPECT_TRUE(Near(h.LossyScale(), glm::vec3(2.0f)));
  EXPECT_TRUE(Near(h.LocalPosition(), {0.0f, 0.0f, 3.0f}));
}

TEST_F(TransformTest, ParentScaleActsAlongTheParentsOwnAxes) {
  SceneObject& base = MakeBase();
  // The unequal scale shows the order of the steps. Scaled first and turned afterwards, the
  // child's x of 1 becomes 2 and then -2 on world z. Turned first and stretched along world x, it
  // would end at z = -1.
  base.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
  SceneObject& child = world.CreateObject("Child", &base);
  child.GetTransform().SetLocalPosition({1.0f, 1.0f, 0.0f});
  // The base's right (its x, stretched to 2) points back after the turn.
  EXPECT_TRUE(Near(child.GetTransform().Position(), {10.0f, 1.0f, -2.0f}));
}

TEST_F(TransformTest, SettingWorldValuesUnderAParentWorksOutTheLocalOnes) {
  SceneObject& base = MakeBase();
  SceneObject& child = world.CreateObject("Child", &base);
  Transform& t = child.GetTransform();

  // Solving 10 + 2z = 5, 2y = 5 and -2x = 5 gives the local position (-2.5, 2.5, -2.5).
  t.SetPosition({5.0f, 5.0f, 5.0f});
  EXPECT_TRUE(Near(t.Position(), {5.0f, 5.0f, 5.0f}));
  EXPECT_TRUE(Near(t.LocalPosition(), {-2.5f, 2.5f, -2.5f}));

  t.SetRotation(EulerToQuat({0.0f, 45.0f, 0.0f}));
  EXPECT_TRUE(SameAngles(t.EulerAngles(), {0.0f, 45.0f, 0.0f}));
  // 45 degrees in the world less the base's 90 is -45, which is read back as 315.
  EXPECT_TRUE(SameAngles(t.LocalEulerAngles(), {0.0f, 315.0f, 0.0f}));

  t.SetEulerAngles({10.0f, 20.0f, 30.0f});
  EXPECT_TRUE(SameAngles(t.EulerAngles(), {10.0f, 20.0f, 30.0f}));
  // Setting the rotation must leave the position alone.
  EXPECT_TRUE(Near(t.Position(), {5.0f, 5.0f, 5.0f}));

  t.Translate({0.0f, 0.0f, 1.0f});  // world axes, not the turned ones
  EXPECT_TRUE(Near(t.Position(), {5.0f, 5.0f, 6.0f}));
  // One step along world z is half a step along the local x, backwards: -2x = 6 gives -3.
  EXPECT_TRUE(Near(t.LocalPosition(), {-3.0f, 2.5f, -2.5f})) << "set on a fresh pose too";
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessToldToKeepTheLocalOne) {
  SceneObject& base = MakeBase();
  SceneObject& obj = world.CreateObject("Obj");
  Transform& t = obj.GetTransform();
  t.SetPosition({1.0f, 2.0f, 3.0f});
  t.SetEulerAngles({0.0f, 30.0f, 0.0f});

  // The world pose is kept by default, so the local yaw becomes 30 - 90 = -60, read back as 300.
  obj.SetParent(&base);
  EXPECT_EQ(obj.Parent(), &base);
  EXPECT_TRUE(Near(t.Position(), {1.0f, 2.0f, 3.0f}));
  EXPECT_TRUE(SameAngles(t.EulerAngles(), {0.0f, 30.0f, 0.0f}));
  EXPECT_TRUE(SameAngles(t.LocalEulerAngles(), {0.0f, 300.0f, 0.0f}));

  const glm::vec3 local = t.LocalPosition();
  // With false the local values stay and the world pose changes. At the root the two are the same,
  // so the object jumps to its old local position, (-1.5, 1, -4.5).
  obj.SetParent(nullptr, false);
  EXPECT_TRUE(Near(t.Position(), local));
  EXPECT_TRUE(base.Children().empty());
}

TEST_F(TransformTest, ObjectCannotBecomeAChildOfItsOwnDescendant) {
  SceneObject& parent = world.CreateObject("Parent");
  SceneObject& child = world.CreateObject("Child", &parent);
  // Accepting this would close the parent chain into a loop with no root. The call is refused with
  // one error, and both existing links stay as they were.
  parent.SetParent(&child);
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_EQ(child.Parent(), &parent);
  const std::vector<std::string> lines = TakeErrors();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("'Parent'"), std::string::npos) << lines[0];
}

TEST_F(TransformTest, DirectionsAndPointsFollowTheWorldPose) {
  SceneObject& base = MakeBase();
  const Transform& t = base.GetTransform();
  EXPECT_TRUE(Near(t.Forward(), {1.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(t.Right(), {0.0f, 0.0f, -1.0f}));
  EXPECT_TRUE(Near(t.Up(), {0.0f, 1.0f, 0.0f}));
  // A direction is turned but neither moved nor scaled, so it keeps length 1. The same vector
  // taken as a point is also doubled and moved by 10, which gives 12.
  EXPECT_TRUE(Near(t.TransformDirection({0.0f, 0.0f, 1.0f}), {1.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(t.InverseTransformDirection({1.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(Near(t.TransformPoint({0.0f, 0.0f, 1.0f}), {12.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(t.InverseTransformPoint({12.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 1.0f}));
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
  SceneObject& base = MakeBase();
  SceneObject& eye = world.CreateObject("Eye", &base);
  Transform& t = eye.GetTransform();
  // Set in world space under a turned and scaled parent, so LookAt has to turn a world target into
  // a local rotation.
  t.SetPosition({1.0f, 0.0f, 0.0f});

  t.LookAt({1.0f, 0.0f, 5.0f});
  EXPECT_TRUE(Near(t.Forward(), {0.0f, 0.0f, 1.0f}));
  EXPECT_TRUE(Near(t.Up(), {0.0f, 1.0f, 0.0f}));
  // The target lies at (0, 3, 3) from the eye, 45 degrees up. A positive pitch points down, so
  // this reads back as 360 - 45 = 315.
  t.LookAt({1.0f, 3.0f, 3.0f});
  EXPECT_TRUE(Near(t.Forward(), glm::normalize(glm::vec3(0.0f, 1.0f, 1.0f))));
  EXPECT_TRUE(SameAngles(t.EulerAngles(), {315.0f, 0.0f, 0.0f}));
}

TEST_F(TransformTest, RotateLocalTurnsAboutTheObjectsOwnAxes) {
  SceneObject& obj = world.CreateObject("Obj");
  Transform& t = obj.GetTransform();
  t.SetEulerAngles({0.0f, 90.0f, 0.0f});
  // The axis matters here: about the world's x, along which the object already faces, the same
  // turn would leave Forward unchanged.
  t.RotateLocal({90.0f, 0.0f, 0.0f});  // pitch about its own right, which points back
  EXPECT_TRUE(Near(t.Forward(), {0.0f, -1.0f, 0.0f}));
}

}  // namespace
}  // namespace engine

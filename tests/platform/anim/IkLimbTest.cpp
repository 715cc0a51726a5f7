// A figure of primitives shows its IK: the hand part follows the goal by its weights and the arm
// part spans the shoulder to the hand; at weight 0 both are back where the scene put them.

#include "platform/anim/AnimationKit.h"
#include "platform/anim/IkLimb.h"
#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"

namespace anim {
namespace {

using engine::SceneObject;

bool Near(glm::vec3 a, glm::vec3 b) {
  return glm::length(a - b) < 1e-4f;
}
// A rotation and its negated quaternion turn things the same way, so the sign of the dot product
// is dropped. For unit quaternions the dot is the cosine of half the angle between them; a bound
// of 1 - 1e-5 lets through about half a degree.
bool Near(const glm::quat& a, const glm::quat& b) {
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

class IkLimbTest : public engine::WorldTest {
 protected:
  IkLimbTest() {
    engine::AddRegisteredTypes(registry);
    AnimationKit::Add(world);
    // The hero stands off the origin and is turned a quarter, so its local and world spaces differ
    // and a mix-up of the two would fail the tests below.
    hero.GetTransform().SetPosition({10.0f, 0.0f, -3.0f});
    hero.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    hand.GetTransform().SetLocalPosition(kHandRest);
    arm.GetTransform().SetLocalPosition(kArmRest);
    arm.GetTransform().SetLocalEulerAngles({-60.0f, 0.0f, 0.0f});
    arm.GetTransform().SetLocalScale(kArmScale);
    // Laid out as a scene is: fields first, then the object comes to life.
    hero.SetActive(false);
    hero.Add<AnimationController>();
    IkLimb& limb = hero.Add<IkLimb>();
    limb.goal = IkGoal::RightHand;
    limb.tip = hand;
    limb.limb = arm;
    limb.root = kShoulder;
    hero.SetActive(true);
  }

  AnimationController& Controller() { return *hero.Get<AnimationController>(); }
  // Gives position and rotation one weight. The goal is in world space, and nothing moves until
  // the next frame runs the IK pass.
  void PullRightHand(float weight, glm::vec3 to, const glm::quat& turn) {
    Controller().SetIkPositionWeight(IkGoal::RightHand, weight);
    Controller().SetIkRotationWeight(IkGoal::RightHand, weight);
    Controller().SetIkPosition(IkGoal::RightHand, to);
    Controller().SetIkRotation(IkGoal::RightHand, turn);
  }
  // The ends of the arm capsule in world space.
  std::pair<glm::vec3, glm::vec3> ArmEnds() const {
    // The capsule reaches LossyScale().y to each side of its centre: at rest 0.3 each way, 0.6
    // from end to end.
    const engine::Transform& t = arm.GetTransform();
    const glm::vec3 half = t.Up() * t.LossyScale().y;
    return {t.Position() - half, t.Position() + half};
  }
  void ExpectAtRest() {
    EXPECT_TRUE(Near(hand.GetTransform().LocalPosition(), kHandRest));
    EXPECT_TRUE(Near(hand.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)));
    EXPECT_TRUE(Near(arm.GetTransform().LocalPosition(), kArmRest));
    EXPECT_TRUE(Near(arm.GetTransform().LocalRotation(), engine::EulerToQuat({-60, 0, 0})));
    EXPECT_TRUE(Near(arm.GetTransform().LocalScale(), kArmScale));
  }

  const glm::vec3 kHandRest{0.4f, 1.0f, 0.3f};
  const glm::vec3 kArmRest{0.4f, 1.2f, 0.1f};
  const glm::vec3 kArmScale{0.16f, 0.3f, 0.16f};
  const glm::vec3 kShoulder{0.35f, 1.45f, 0.0f};
  const glm::vec3 kGrip{11.0f, 1.3f, -2.0f};
  const glm::quat kGripTurn = engine::EulerToQuat({10.0f, 30.0f, 0.0f});
  // The children's initialisers take the hero's address, so the hero must be declared before them.
  // The constructor body uses all three.
  SceneObject& hero = world.CreateObject("Hero");
  SceneObject& hand = world.CreateObject("RightHand", &hero);
  SceneObject& arm = world.CreateObject("ArmR", &hero);
};

TEST_F(IkLimbTest, AtFullWeightTheHandSitsOnTheGoalAndTheArmSpansShoulderToHand) {
  PullRightHand(1.0f, kGrip, kGripTurn);
  Frames(1);

  EXPECT_TRUE(Near(hand.GetTransform().Position(), kGrip));
  EXPECT_TRUE(Near(hand.GetTransform().Rotation(), kGripTurn));
  const auto [bottom, top] = ArmEnds();
  const glm::vec3 shoulder = hero.GetTransform().TransformPoint(kShoulder);
  // Either end of the capsule may be the one at the shoulder, so both ways round pass.
  EXPECT_TRUE(Near(bottom, shoulder) || Near(top, shoulder));
  EXPECT_TRUE(Near(bottom, kGrip) || Near(top, kGrip));
  // Spanning the gap may change the arm's length but not its thickness.
  EXPECT_FLOAT_EQ(arm.GetTransform().LocalScale().x, kArmScale.x);
}

TEST_F(IkLimbTest, AtHalfWeightTheHandIsHalfWayFromItsRestToTheGoal) {
  // The rest is read in world space before the frame moves the hand, to be averaged with a goal
  // that is also in world space.
  const glm::vec3 rest = hand.GetTransform().Position();
  PullRightHand(0.5f, kGrip, kGripTurn);
  Frames(1);
  EXPECT_TRUE(Near(hand.GetTransform().Position(), (rest + kGrip) * 0.5f));
}

TEST_F(IkLimbTest, WeightZeroPutsTheHandAndArmBackWhereTheSceneHadThem) {
  // With no weight ever set, a frame must already leave the parts at rest.
  Frames(1);
  ExpectAtRest();
  PullRightHand(1.0f, kGrip, kGripTurn);
  Frames(1);
  // The goal stays the same and only the weight drops, so the return to rest is due to the weight
  // alone.
  PullRightHand(0.0f, kGrip, kGripTurn);
  Frames(1);
  ExpectAtRest();
}

TEST_F(IkLimbTest, ADisabledControllerLeavesThePartsWhereTheyAre) {
  PullRightHand(1.0f, kGrip, kGripTurn);
  Frames(1);
  Controller().SetEnabled(false);
  // A new goal at full weight is set after the controller is switched off; the hand must neither
  // follow it nor go back to its rest.
  PullRightHand(1.0f, {0.0f, 5.0f, 0.0f}, kGripTurn);
  Frames(1);
  EXPECT_TRUE(Near(hand.GetTransform().Position(), kGrip));
}

TEST_F(IkLimbTest, TheOtherGoalsDoNotMoveThisLimb) {
  for (IkGoal other : {IkGoal::LeftHand, IkGoal::LeftFoot, IkGoal::RightFoot}) {
    Controller().SetIkPositionWeight(other, 1.0f);
    Controller().SetIkPosition(other, kGrip);
  }
  Frames(1);
  ExpectAtRest();
}

}  // namespace
}  // namespace anim

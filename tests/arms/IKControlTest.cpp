// The rider IK: the hero's IK hook pins its limbs to the points present while IK is on, releases
// only the right hand while it is off, and does nothing without a live, enabled controller.

#include <array>

#include "arms/IKControl.h"
#include "platform/anim/AnimationController.h"
#include "platform/anim/IkLimb.h"
#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/kits/Kits.h"

namespace game {
namespace {

using anim::AnimationController;
using anim::IkGoal;
using engine::SceneObject;

// The goals that the preset and the loops below run over; a limb missing here would go unchecked
// without any test failing.
constexpr std::array kAllGoals = {IkGoal::RightHand, IkGoal::LeftHand, IkGoal::RightFoot,
                                  IkGoal::LeftFoot};

// The hero and its mount are built by member initialisers, so both exist before the constructor
// body registers types and adds the kits. Components come later, in each test, when registration
// is done.
class IKControlTest : public engine::WorldTest {
 protected:
  // The kits are added without physics; these tests need nothing but transforms, the controller
  // and the IK pass.
  IKControlTest() {
    engine::AddRegisteredTypes(registry);
    kits::AddKits(world, kits::Physics::None);
  }

  // The hero as a scene lays it out: fields set before the object comes to life.
  IKControl& MakeHero(bool withController = true) {
    // Keep the hero inactive until the controller, the IK component and its player field are in
    // place. A controller that arrives after activation is not driven, as the last test shows, so
    // moving the activation up would leave the other tests with nothing to observe.
    hero.SetActive(false);
    if (withController) hero.Add<AnimationController>();
    IKControl& ik = hero.Add<IKControl>();
    ik.player = hero;
    hero.SetActive(true);
    return ik;
  }
  // Dereferences the lookup unchecked, so a test that calls MakeHero(false) must add a controller
  // before using this or any helper built on it.
  AnimationController& Controller() { return *hero.Get<AnimationController>(); }

  // A target under a moved and turned mount, so its world pose differs from its local one.
  SceneObject& MakePoint(const std::string& name, glm::vec3 at) {
    // With the mount at (10, 0, -4) and turned 90 degrees about y, a local (0.3, 1, 0.5) ends up
    // at world (10.5, 1, -4.3).
    SceneObject& point = world.CreateObject(name, &mount);
    point.GetTransform().SetLocalPosition(at);
    // Deriving the turn from the position gives points at different places different rotations:
    // (0.3, 1, 0.5) becomes (3, 10, 5) degrees. A pass that mixed up two limbs would then fail on
    // rotation as well as position.
    point.GetTransform().SetLocalEulerAngles(at * 10.0f);
    return point;
  }

  // Every goal half pulled towards a marker pose, as an earlier pass may have left it.
  void PresetGoals() {
    // Half weight differs from both values a pass may write, 1 when pinning and 0 when releasing,
    // so a goal still at 0.5 was not written to.
    for (IkGoal goal : kAllGoals) {
      Controller().SetIkPositionWeight(goal, 0.5f);
      Controller().SetIkRotationWeight(goal, 0.5f);
      Controller().SetIkPosition(goal, kMarker);
      Controller().SetIkRotation(goal, kMarkerTurn);
    }
  }
  void ExpectWeights(IkGoal goal, float weight) {
    EXPECT_FLOAT_EQ(Controller().IkPositionWeight(goal), weight) << static_cast<int>(goal);
    EXPECT_FLOAT_EQ(Controller().IkRotationWeight(goal), weight) << static_cast<int>(goal);
  }
  // Compares exactly, without a tolerance, because the controller should hold the very world pose
  // read from the point. Call it before the point moves again.
  void ExpectPinnedTo(IkGoal goal, const SceneObject& point) {
    EXPECT_EQ(Controller().IkPosition(goal), point.GetTransform().Position())
        << static_cast<int>(goal);
    EXPECT_EQ(Controller().IkRotation(goal), point.GetTransform().Rotation())
        << static_cast<int>(goal);
  }
  // Looks at the target pose alone; the weights may have changed in the same pass, and tests check
  // those separately.
  void ExpectTargetUntouched(IkGoal goal) {
    EXPECT_EQ(Controller().IkPosition(goal), kMarker) << static_cast<int>(goal);
    EXPECT_EQ(Controller().IkRotation(goal), kMarkerTurn) << static_cast<int>(goal);
  }
  void ExpectUntouched(IkGoal goal) {
    ExpectWeights(goal, 0.5f);
    ExpectTargetUntouched(goal);
  }

  // Far from the mounted points, which lie near (10, 1, -4), so a target that was overwritten
  // cannot pass for the marker.
  const glm::vec3 kMarker{9.0f, 9.0f, 9.0f};
  const glm::quat kMarkerTurn = engine::EulerToQuat({0.0f, 45.0f, 0.0f});
  SceneObject& hero = world.CreateObject("Hero");
  // The lambda places and turns the mount while the reference is being bound, so MakePoint never
  // sees it at the origin, where local and world poses would agree.
  SceneObject& mount = [this]() -> SceneObject& {
    SceneObject& m = world.CreateObject("Handlebar");
    m.GetTransform().SetPosition({10.0f, 0.0f, -4.0f});
    m.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    return m;
  }();
};

// The foot points stay unset. Weight and target are independent here: the feet rise from 0.5 to 1
// yet keep the marker pose as their target.
TEST_F(IKControlTest, WithOnlyTheHandPointsAllGoalsGetFullWeightAndOnlyTheHandsGetTargets) {
  IKControl& ik = MakeHero();
  PresetGoals();
  SceneObject& right = MakePoint("RightGrip", {0.3f, 1.0f, 0.5f});
  SceneObject& left = MakePoint("LeftGrip", {-0.3f, 1.0f, 0.5f});
  ik.IKPoints.rightHand = right;
  ik.IKPoints.leftHand = left;
  ik.ikActive = true;

  // Calling the hook directly, with no frame run, means that what is checked next comes from this
  // one pass.
  ik.OnIkPass(0);

  for (IkGoal goal : kAllGoals) ExpectWeights(goal, 1.0f);
  ExpectPinnedTo(IkGoal::RightHand, right);
  ExpectPinnedTo(IkGoal::LeftHand, left);
  ExpectTargetUntouched(IkGoal::RightFoot);
  ExpectTargetUntouched(IkGoal::LeftFoot);
}

TEST_F(IKControlTest, EachLimbFollowsItsOwnPointInWorldSpaceAndAgainEachPass) {
  IKControl& ik = MakeHero();
  SceneObject& rightHand = MakePoint("RightHand", {0.3f, 1.0f, 0.5f});
  SceneObject& leftHand = MakePoint("LeftHand", {-0.3f, 1.0f, 0.5f});
  SceneObject& rightFoot = MakePoint("RightFoot", {0.2f, 0.1f, 0.0f});
  SceneObject& leftFoot = MakePoint("LeftFoot", {-0.2f, 0.1f, 0.0f});
  // Brace order matters: right hand, left hand, right foot, left foot. The record test further
  // down holds the field names to the same order.
  ik.IKPoints = {rightHand, leftHand, rightFoot, leftFoot};
  ik.ikActive = true;

  ik.OnIkPass(0);
  ExpectPinnedTo(IkGoal::RightHand, rightHand);
  ExpectPinnedTo(IkGoal::LeftHand, leftHand);
  ExpectPinnedTo(IkGoal::RightFoot, rightFoot);
  ExpectPinnedTo(IkGoal::LeftFoot, leftFoot);
  // Guards the setup: if the mount stopped moving its children, local and world positions would
  // match and the checks above could no longer tell them apart.
  EXPECT_NE(Controller().IkPosition(IkGoal::RightHand), glm::vec3(0.3f, 1.0f, 0.5f));

  // The point is not assigned again, so the second pass must read its pose afresh to follow it.
  rightHand.GetTransform().SetLocalPosition({0.4f, 1.2f, 0.6f});  // the grip moved
  ik.OnIkPass(1);
  ExpectPinnedTo(IkGoal::RightHand, rightHand);
}

TEST_F(IKControlTest, AHandPointDestroyedSinceLeavesItsGoalWhereItWas) {
  IKControl& ik = MakeHero();
  SceneObject& grip = MakePoint("Grip", {0.3f, 1.0f, 0.5f});
  ik.IKPoints.leftHand = grip;
  ik.ikActive = true;
  world.Destroy(grip);
  // The frame lets the destruction take effect. It also runs with IK on, so the goals are preset
  // after it, or the marker could already have been replaced.
  Frames(1);
  PresetGoals();

  ik.OnIkPass(0);
  ExpectWeights(IkGoal::LeftHand, 1.0f);
  ExpectTargetUntouched(IkGoal::LeftHand);
}

// The left hand has a live point too, yet keeps weight 0.5 and its marker, as do the feet; just
// the right hand drops to 0, and its target stays.
TEST_F(IKControlTest, TurnedOffItReleasesOnlyTheRightHand) {
  IKControl& ik = MakeHero();
  PresetGoals();
  ik.IKPoints.rightHand = MakePoint("RightGrip", {0.3f, 1.0f, 0.5f});
  ik.IKPoints.leftHand = MakePoint("LeftGrip", {-0.3f, 1.0f, 0.5f});
  ik.ikActive = false;

  ik.OnIkPass(0);

  ExpectWeights(IkGoal::RightHand, 0.0f);
  ExpectTargetUntouched(IkGoal::RightHand);
  for (IkGoal goal : {IkGoal::LeftHand, IkGoal::RightFoot, IkGoal::LeftFoot}) {
    ExpectUntouched(goal);
  }
}

TEST_F(IKControlTest, ADisabledControllerMakesThePassDoNothingWhateverIkActiveSays) {
  IKControl& ik = MakeHero();
  ik.IKPoints.rightHand = MakePoint("RightGrip", {0.3f, 1.0f, 0.5f});
  // Either setting would leave a trace if the pass ran: on, the weights would go to 1; off, the
  // right hand's would go to 0. Finding 0.5 on all four goals rules out both.
  for (bool active : {true, false}) {
    SCOPED_TRACE(active ? "IK on" : "IK off");
    // Enabled again for the preset, since the previous round left it disabled, then switched off
    // before the pass under test.
    Controller().SetEnabled(true);
    PresetGoals();
    Controller().SetEnabled(false);
    ik.ikActive = active;

    ik.OnIkPass(0);

    for (IkGoal goal : kAllGoals) ExpectUntouched(goal);
  }
}

TEST_F(IKControlTest, TheFrameLoopPinsTheHandsInItsIkPassUntilTheControllerIsDisabled) {
  IKControl& ik = MakeHero();
  SceneObject& grip = MakePoint("Grip", {0.3f, 1.0f, 0.5f});
  ik.IKPoints.rightHand = grip;
  ik.ikActive = true;
  Frames(1);
  ExpectWeights(IkGoal::RightHand, 1.0f);
  ExpectPinnedTo(IkGoal::RightHand, grip);

  // Copied before the grip moves; comparing with the grip's later position would prove nothing
  // about the target standing still.
  const glm::vec3 pinned = grip.GetTransform().Position();
  Controller().SetEnabled(false);
  grip.GetTransform().SetLocalPosition({2.0f, 2.0f, 2.0f});
  Frames(1);
  EXPECT_EQ(Controller().IkPosition(IkGoal::RightHand), pinned);
}

// What the player sees: the hero's hand part goes to the grip in the frame's IK pass.
TEST_F(IKControlTest, WithALimbOnTheHeroItsHandPartShowsWhereTheGripPinsTheHand) {
  SceneObject& hand = world.CreateObject("RightHand", &hero);
  hand.GetTransform().SetLocalPosition({0.4f, 1.0f, 0.3f});
  // Inactive before the limb is added, so its goal and tip are set when MakeHero finally brings
  // the hero to life.
  hero.SetActive(false);
  auto& limb = hero.Add<anim::IkLimb>();
  limb.goal = IkGoal::RightHand;
  limb.tip = hand;
  IKControl& ik = MakeHero();
  SceneObject& grip = MakePoint("Grip", {0.3f, 1.0f, 0.5f});
  ik.IKPoints.rightHand = grip;
  ik.ikActive = true;
  Frames(1);
  // The hand starts near the hero at the origin and the grip is over ten units away, so this holds
  // only if the tip is carried all the way.
  EXPECT_LT(glm::length(hand.GetTransform().Position() - grip.GetTransform().Position()), 1e-4f);

  ik.ikActive = false;
  Frames(1);
  // With the right hand released to weight 0, the part is back at its own local pose, with no
  // remainder of the pin.
  EXPECT_EQ(hand.GetTransform().LocalPosition(), glm::vec3(0.4f, 1.0f, 0.3f));
}

TEST_F(IKControlTest, TheSceneGivesThePointsAsOneRecordOfTheFourLimbs) {
  const engine::FieldInfo* points = registry.Find("IKControl")->FindField("IKPoints");
  ASSERT_NE(points, nullptr);
  // Asserted before the record is dereferenced on the next line.
  ASSERT_EQ(points->type.kind, engine::FieldKind::Record);
  EXPECT_EQ(points->type.record->FieldNames(), "rightHand, leftHand, rightFoot, leftFoot");
}

TEST_F(IKControlTest, AControllerAddedToThePlayerAfterCreationIsNotDriven) {
  IKControl& ik = MakeHero(/*withController=*/false);
  ik.ikActive = true;
  ik.OnIkPass(0);  // no controller at all: nothing to drive

  hero.Add<AnimationController>();
  ik.OnIkPass(0);
  // A driven controller would show 1 here, as IK is on; 0 is what a newly added one reports.
  for (IkGoal goal : kAllGoals) ExpectWeights(goal, 0.0f);
}

}  // namespace
}  // namespace game

// The animation controller: playing a state by name, from its start, on game time; its named
// parameters and their easing.

#include "platform/anim/AnimationController.h"
#include "platform/anim/AnimationKit.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"

namespace anim {
namespace {

// Drives a controller through its public calls and through frames of a test world, then reads back
// its states, inverse-kinematics goals and parameters. The constructor registers the types and
// adds the animation kit before a test makes its controller, and each test gets a fresh one with
// the states "Idle" and "Logo". State time moves only as the world runs frames, while damped
// parameters take their time step as an argument and need no frame at all. Refused calls are
// checked through the error lines the world collects.
class AnimationControllerTest : public engine::WorldTest {
 protected:
  AnimationControllerTest() {
    engine::AddRegisteredTypes(registry);
    AnimationKit::Add(world);
  }

  // The template only carries the fields; the returned reference is to the copy's controller,
  // which lives in the world. With an empty `startState` layer 0 reads "" until something is
  // played.
  AnimationController& MakeController(std::string startState = "") {
    engine::SceneObject& object = world.CreateTemplate("Logo");
    auto& controller = object.Add<AnimationController>();
    controller.states = {"Idle", "Logo"};
    controller.startState = std::move(startState);
    // A copy is created like an object of a loaded scene: its fields are set before it is.
    return *world.CreateCopy(object)->Get<AnimationController>();
  }
};

TEST_F(AnimationControllerTest, PlayingAStateRestartsItEvenWhenItIsTheCurrentOne) {
  AnimationController& controller = MakeController();
  EXPECT_EQ(controller.CurrentState(), "");
  EXPECT_FLOAT_EQ(controller.TimeInState(), 0.0f);

  controller.Play("Logo");
  RunSeconds(1.5f);
  EXPECT_EQ(controller.CurrentState(), "Logo");
  EXPECT_NEAR(controller.TimeInState(), 1.5f, 1e-3f);

  // Goes by method name with a string argument. The time is read before another frame runs, so the
  // restart from 1.5 s to 0 has to happen inside the call.
  world.CallMethod(controller, "Play", std::string("Logo"));  // as a repeating call does
  EXPECT_FLOAT_EQ(controller.TimeInState(), 0.0f);
}

TEST_F(AnimationControllerTest, TimeInAStateStandsStillAtTimeScaleZero) {
  AnimationController& controller = MakeController("Idle");
  // No frame has run yet: the start state is already current when the copy is created.
  EXPECT_EQ(controller.CurrentState(), "Idle");
  RunSeconds(1.0f);
  world.SetTimeScale(0.0f);
  RunSeconds(2.0f);
  EXPECT_NEAR(controller.TimeInState(), 1.0f, 1e-3f);
}

TEST_F(AnimationControllerTest, LayersKeepTheirOwnStates) {
  AnimationController& controller = MakeController("Idle");
  // Layer 1 is skipped on purpose: playing on layer 2 must neither fill the layers below it nor
  // disturb the start state on layer 0.
  controller.Play("Logo", 2);
  EXPECT_EQ(controller.CurrentState(0), "Idle");
  EXPECT_EQ(controller.CurrentState(1), "");
  EXPECT_EQ(controller.CurrentState(2), "Logo");
}

TEST_F(AnimationControllerTest, AnUnknownStateOrLayerIsRefusedWithALineNamingTheObject) {
  AnimationController& controller = MakeController("Idle");
  controller.Play("Spin");
  // `kMaxLayers` is one past the last valid index, so this and -1 try both sides of the range.
  controller.Play("Logo", AnimationController::kMaxLayers);
  controller.Play("Logo", -1);
  EXPECT_EQ(controller.CurrentState(), "Idle");
  const auto lines = TakeErrors();
  ASSERT_EQ(lines.size(), 3u);
  // The first refused call asked for "Spin", so 'Logo' in its line can only be the object's name,
  // which the copy shares with its template.
  EXPECT_NE(lines[0].find("'Logo'"), std::string::npos);
  EXPECT_NE(lines[0].find("'Spin'"), std::string::npos);
  EXPECT_NE(lines[1].find("layer 8"), std::string::npos);
}

TEST_F(AnimationControllerTest, EachIkGoalKeepsItsOwnWeightsAndTargetUntilSetAgain) {
  AnimationController& controller = MakeController();
  // The cast needs the goals to be numbered from 0 without gaps.
  for (int g = 0; g < kIkGoalCount; ++g) {
    const auto goal = static_cast<IkGoal>(g);
    EXPECT_FLOAT_EQ(controller.IkPositionWeight(goal), 0.0f);
    EXPECT_FLOAT_EQ(controller.IkRotationWeight(goal), 0.0f);
  }
  const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  controller.SetIkPositionWeight(IkGoal::LeftHand, 0.25f);
  controller.SetIkRotationWeight(IkGoal::LeftHand, 0.75f);
  controller.SetIkPosition(IkGoal::LeftHand, {1, 2, 3});
  controller.SetIkRotation(IkGoal::LeftHand, turn);
  // Frames pass between setting and reading, so a controller that cleared its goals each frame
  // would fail here.
  RunSeconds(0.5f);

  EXPECT_FLOAT_EQ(controller.IkPositionWeight(IkGoal::LeftHand), 0.25f);
  EXPECT_FLOAT_EQ(controller.IkRotationWeight(IkGoal::LeftHand), 0.75f);
  EXPECT_EQ(controller.IkPosition(IkGoal::LeftHand), glm::vec3(1, 2, 3));
  EXPECT_EQ(controller.IkRotation(IkGoal::LeftHand), turn);
  for (IkGoal other : {IkGoal::LeftFoot, IkGoal::RightFoot, IkGoal::RightHand}) {
    EXPECT_FLOAT_EQ(controller.IkPositionWeight(other), 0.0f);
    EXPECT_EQ(controller.IkPosition(other), glm::vec3(0.0f));
    // glm takes w first, so this is the identity rotation.
    EXPECT_EQ(controller.IkRotation(other), glm::quat(1, 0, 0, 0));
  }
}

TEST_F(AnimationControllerTest, IkWeightsAreClampedToZeroToOne) {
  AnimationController& controller = MakeController();
  controller.SetIkPositionWeight(IkGoal::RightFoot, 1.5f);
  controller.SetIkRotationWeight(IkGoal::RightFoot, -0.5f);
  EXPECT_FLOAT_EQ(controller.IkPositionWeight(IkGoal::RightFoot), 1.0f);
  EXPECT_FLOAT_EQ(controller.IkRotationWeight(IkGoal::RightFoot), 0.0f);
}

TEST_F(AnimationControllerTest, UnknownParametersReadZeroAndAreAddedWhenSet) {
  AnimationController& controller = MakeController();
  EXPECT_FLOAT_EQ(controller.GetFloat("Speed"), 0.0f);
  EXPECT_FALSE(controller.GetBool("Jump"));
  controller.SetFloat("Speed", 0.6f);
  controller.SetBool("Jump", true);
  EXPECT_FLOAT_EQ(controller.GetFloat("Speed"), 0.6f);
  EXPECT_TRUE(controller.GetBool("Jump"));
  EXPECT_FLOAT_EQ(controller.GetFloat("Jump"), 0.0f);  // floats and bools are kept apart
  EXPECT_FALSE(controller.GetBool("Speed"));
}

// Ten frames of 1/60 s and one frame of 1/6 s ease the same way, so the pace of a parameter does
// not hang on the frame rate.
TEST_F(AnimationControllerTest, ADampedFloatEasesTowardsItsTargetAtTheSamePaceAtAnyFrameRate) {
  AnimationController& controller = MakeController();
  for (int i = 0; i < 10; ++i) controller.SetFloat("V", 1.0f, 0.1f, 1.0f / 60.0f);
  controller.SetFloat("H", 1.0f, 0.1f, 1.0f / 6.0f);
  // Both paths cover 1/6 s, about 1.67 damp times; an exponential ease would reach 1 - e^-1.67,
  // about 0.81, just over this bound.
  EXPECT_GT(controller.GetFloat("V"), 0.8f);
  EXPECT_LT(controller.GetFloat("V"), 1.0f);
  EXPECT_NEAR(controller.GetFloat("V"), controller.GetFloat("H"), 1e-5f);

  // Two seconds are 20 damp times, enough to cross zero and settle within the tolerance.
  for (int i = 0; i < 120; ++i) controller.SetFloat("V", -0.5f, 0.1f, 1.0f / 60.0f);
  EXPECT_NEAR(controller.GetFloat("V"), -0.5f, 1e-4f);
}

TEST_F(AnimationControllerTest, ADampedFloatStandsStillWithoutTimeAndJumpsWithoutADampTime) {
  AnimationController& controller = MakeController();
  // Without a damp time and a time step the value is set at once, which gives the next call a
  // known start.
  controller.SetFloat("V", 0.25f);
  controller.SetFloat("V", 1.0f, 0.1f, 0.0f);  // time scale 0
  EXPECT_FLOAT_EQ(controller.GetFloat("V"), 0.25f);
  controller.SetFloat("V", 1.0f, 0.0f, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(controller.GetFloat("V"), 1.0f);
}

}  // namespace
}  // namespace anim

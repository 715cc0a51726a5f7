// Spinning a displayed gun by dragging on it: the pause of its own spin, the 10 s resume, the
// drag and the coasting after release.

#include "arms/GunRotation.h"
#include "camera/TouchControl.h"
#include "camera/TouchFixture.h"
#include "platform/physics/BoxCollider.h"

namespace game {
namespace {

using engine::SceneObject;

class TouchControlTest : public TouchTest {
 protected:
  // A gun laid out as the scene does, fields set before it comes to life: a collider to press
  // on, its spin and the touch control.
  TouchControlTest() {
    gun.Add<physics::BoxCollider>();
    spin.speed = 30.0f;
    gun.SetActive(true);
  }

  void Press(glm::vec2 where = kCentre) { input.SetPointer(where, true); }
  void Release() { input.SetPointer(kCentre, false); }

  static SceneObject& Inactive(SceneObject& object) {
    object.SetActive(false);
    return object;
  }

  SceneObject& gun = Inactive(world.CreateObject("Gun"));
  GunRotation& spin = gun.Add<GunRotation>();
  TouchControl& touch = gun.Add<TouchControl>();
};

TEST_F(TouchControlTest, APressWithoutADragPausesTheSpinAndBringsItBackTenSecondsAfterRelease) {
  RunSeconds(1.0f);
  EXPECT_NEAR(Yaw(gun), -30.0f, 0.6f);

  Press();
  Frames(1);
  EXPECT_FALSE(spin.Enabled());
  const float held = Yaw(gun);
  Frames(30);
  EXPECT_TRUE(touch.isDragging);
  Release();
  Frames(1);
  EXPECT_FALSE(touch.isDragging);
  RunSeconds(9.9f);
  EXPECT_FALSE(spin.Enabled());
  EXPECT_NEAR(Yaw(gun), held, 1e-3f);  // not turned at all: neither by the spin nor by the press

  RunSeconds(0.2f);
  EXPECT_TRUE(spin.Enabled());
  EXPECT_EQ(TweensOn(gun), 1);  // the spin the enabling started, in place of the paused one
  RunSeconds(1.0f);
  EXPECT_LT(Yaw(gun), held - 20.0f);
}

TEST_F(TouchControlTest, TheModelsOtherTweensStandStillWhileItIsHandledAndGoOnAfterTheResume) {
  spin.SetEnabled(false);
  tween::Options grow;
  grow.x = 3.0f;
  grow.time = 2.0f;
  tween::Tweens::Of(world).ScaleTo(gun, grow);
  RunSeconds(0.5f);
  Press();
  Frames(1);
  const float held = gun.GetTransform().LocalScale().x;
  EXPECT_GT(held, 1.2f);
  Release();
  RunSeconds(9.9f);
  EXPECT_FLOAT_EQ(gun.GetTransform().LocalScale().x, held);

  RunSeconds(0.2f);  // the resume
  RunSeconds(0.5f);
  EXPECT_GT(gun.GetTransform().LocalScale().x, held + 0.3f);
  RunSeconds(1.5f);
  EXPECT_FLOAT_EQ(gun.GetTransform().LocalScale().x, 3.0f);
}

TEST_F(TouchControlTest, APressElsewhereLeavesTheModelAlone) {
  Press(kCorner);
  Frames(5);
  Release();
  RunSeconds(11.0f);
  EXPECT_TRUE(spin.Enabled());
  EXPECT_FALSE(touch.isDragging);
  EXPECT_FALSE(touch.HasPendingCall("EnableScript"));
}

TEST_F(TouchControlTest, APressOnAColliderInFrontOfTheModelIsNotAPressOnIt) {
  SceneObject& glass = world.CreateObject("Glass");
  glass.GetTransform().SetPosition({0, 0, -5});
  glass.Add<physics::BoxCollider>();
  Press();
  Frames(2);
  EXPECT_TRUE(spin.Enabled());
  EXPECT_FALSE(touch.isDragging);
  Release();
  glass.SetActive(false);
  Frames(1);
  Press();
  Frames(1);
  EXPECT_FALSE(spin.Enabled());
}

TEST_F(TouchControlTest, APressFindsTheModelWhereItIsNowNotWhereTheLastPhysicsStepLeftIt) {
  Frames(1);
  world.SetTimeScale(0.0f);  // no physics step from here on
  gun.GetTransform().SetPosition({0, 5, 0});
  Press();
  Frames(1);
  EXPECT_TRUE(spin.Enabled()) << "nothing is left where the model was";
  Release();
  Frames(1);
  gun.GetTransform().SetPosition({0, 0, 0});
  Press();
  Frames(1);
  EXPECT_FALSE(spin.Enabled());
}

TEST_F(TouchControlTest, WithoutAMainCameraAPressIsOnNothing) {
  mainCamera->Object().SetActive(false);
  Press();
  Frames(2);
  EXPECT_TRUE(spin.Enabled());
  EXPECT_FALSE(touch.isDragging);
}

TEST_F(TouchControlTest, OnceReleasedADragElsewhereLeavesTheModelAlone) {
  spin.SetEnabled(false);
  Press();
  Frames(2);
  Release();
  Frames(1);
  Press(kCorner);
  Frames(1);
  input.SetAxis("RotateX", -1.0f);
  const float before = Yaw(gun);
  Frames(10);
  EXPECT_FALSE(touch.isDragging);
  EXPECT_NEAR(Yaw(gun), before, 1e-3f);
}

TEST_F(TouchControlTest, ANewPressCancelsThePendingResume) {
  Press();
  Frames(2);
  Release();
  RunSeconds(8.0f);
  Press();
  Frames(1);
  EXPECT_FALSE(touch.HasPendingCall("EnableScript"));
  Release();
  RunSeconds(9.0f);  // 17 s after the first release, 9 s after the second
  EXPECT_FALSE(spin.Enabled());
  RunSeconds(1.1f);
  EXPECT_TRUE(spin.Enabled());
}

TEST_F(TouchControlTest, DraggingTurnsTheModelAndAfterReleaseItCoastsDownByDtTimesLerpSpeed) {
  spin.SetEnabled(false);
  Press();
  Frames(1);
  input.SetAxis("RotateX", -1.0f);  // theSpeed.x = 1: 2 degrees a frame
  Frames(1);
  const float before = Yaw(gun);
  Frames(10);
  EXPECT_NEAR(Yaw(gun) - before, 20.0f, 1e-2f);
  EXPECT_EQ(touch.theSpeed, glm::vec3(1, 0, 0));
  EXPECT_GT(touch.avgSpeed.x, 0.5f);

  Release();
  input.SetAxis("RotateX", 0.0f);
  Frames(1);
  // The release hands the smoothed drag speed over and already takes its first share of it.
  const float dt = kFrame;
  float speed = touch.theSpeed.x;
  ASSERT_GT(speed, 0.5f);
  for (int i = 0; i < 60; ++i) {
    const float at = Yaw(gun);
    Frames(1);
    const float expected = speed * (1.0f - dt * touch.lerpSpeed);
    EXPECT_NEAR(touch.theSpeed.x, expected, 1e-5f);
    EXPECT_NEAR(Yaw(gun) - at, expected * touch.rotationSpeed, 1e-2f);
    speed = expected;
  }
  EXPECT_GT(touch.theSpeed.x, 0.0f);
  EXPECT_LT(touch.theSpeed.x, 0.5f);
}

TEST_F(TouchControlTest, TheSmoothingAndTheCoastingRunOnScaledTimeWhileTheTurnStaysPerFrame) {
  spin.SetEnabled(false);
  world.SetTimeScale(0.5f);
  const float dt = kFrame * 0.5f;
  Press();
  Frames(1);
  input.SetAxis("RotateX", -1.0f);
  Frames(1);
  EXPECT_NEAR(touch.avgSpeed.x, 5.0f * dt, 1e-5f);

  Release();
  input.SetAxis("RotateX", 0.0f);
  Frames(1);
  const float speed = touch.theSpeed.x;
  const float at = Yaw(gun);
  Frames(1);
  EXPECT_NEAR(touch.theSpeed.x, speed * (1.0f - dt * touch.lerpSpeed), 1e-6f);
  EXPECT_NEAR(Yaw(gun) - at, touch.theSpeed.x * touch.rotationSpeed, 1e-3f);

  world.SetTimeScale(0.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(touch.theSpeed.x, speed * (1.0f - dt * touch.lerpSpeed))
      << "a paused game does not slow the spin down";
}

TEST_F(TouchControlTest, ALongFrameOrAFastDecayTakesTheSpeedAllTheWayButNoFurther) {
  spin.SetEnabled(false);
  touch.lerpSpeed = 100.0f;  // more than all of it in one frame
  Press();
  Frames(1);
  input.SetAxis("RotateX", -1.0f);
  world.Step(0.25f);  // 5 x dt is more than 1: the smoothed speed reaches the drag at once
  EXPECT_FLOAT_EQ(touch.avgSpeed.x, 1.0f);
  Release();
  input.SetAxis("RotateX", 0.0f);
  Frames(1);
  EXPECT_EQ(touch.theSpeed.x, 0.0f) << "stopped, not turning back";
}

TEST_F(TouchControlTest, TheTurnIsAboutTheMainCamerasUpDirection) {
  spin.SetEnabled(false);
  mainCamera->GetTransform().SetEulerAngles({0, 0, 90});  // rolled: its up is world -x
  Press();
  Frames(1);
  input.SetAxis("RotateX", -1.0f);
  Frames(45);  // 45 frames of 2 degrees: a quarter turn about world -x
  const glm::vec3 forward = gun.GetTransform().Forward();
  EXPECT_NEAR(forward.x, 0.0f, 1e-3f);
  EXPECT_NEAR(std::abs(forward.y), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace game

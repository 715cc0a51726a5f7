// The lifetime helpers: destroy and disable after a delay from the first frame, and levelling.

#include "effects/DestroyObject.h"
#include "effects/DisableObject.h"
#include "effects/EffectsFixture.h"
#include "effects/UpdateRotation.h"

namespace game {
namespace {

using engine::SceneObject;
using LifetimeHelpersTest = EffectsTest;

// At 60 frames a second the countdown starts in frame 1 and runs out in frame 61. The checks go
// through ObjectRefs, which turn false once their object is destroyed; the plain `shell` reference
// would dangle by then.
TEST_F(LifetimeHelpersTest, DestroyObjectRemovesItsObjectAndChildrenOneSecondAfterItsFirstFrame) {
  SceneObject& shell = world.CreateObject("Shell");
  const engine::ObjectRef child(world.CreateObject("Spark", &shell));
  shell.Add<DestroyObject>();
  const engine::ObjectRef self(shell);
  Frames(60);  // the first frame was frame 1, so the second since then is not yet over
  EXPECT_TRUE(self);
  Frames(1);
  EXPECT_FALSE(self);
  EXPECT_FALSE(child);
}

TEST_F(LifetimeHelpersTest, TheCountdownsStandStillAtTimeScaleZero) {
  SceneObject& shell = world.CreateObject("Shell");
  shell.Add<DestroyObject>().time = 0.5f;
  SceneObject& flash = world.CreateObject("Flash");
  flash.Add<DisableObject>().time = 0.5f;
  const engine::ObjectRef self(shell);
  Frames(1);
  world.SetTimeScale(0.0f);
  // Six times the delay passes in frames but adds no game time, so neither countdown moves.
  RunSeconds(3.0f);
  EXPECT_TRUE(self);
  EXPECT_TRUE(flash.ActiveSelf());
  world.SetTimeScale(1.0f);
  RunSeconds(0.5f);
  EXPECT_FALSE(self);
  EXPECT_FALSE(flash.ActiveSelf());
}

TEST_F(LifetimeHelpersTest, DisableObjectHidesItsObjectOnceAndNotAgainAfterReactivation) {
  SceneObject& flash = world.CreateObject("Flash");
  flash.Add<DisableObject>();
  Frames(61);
  EXPECT_FALSE(flash.ActiveSelf());
  flash.SetActive(true);
  // The component is still on the object, but its countdown ran once. Five more seconds would
  // expose a second one.
  RunSeconds(5.0f);
  EXPECT_TRUE(flash.ActiveSelf());
}

TEST_F(LifetimeHelpersTest, ACountdownCutShortByADeactivationIsLost) {
  SceneObject& flash = world.CreateObject("Flash");
  flash.Add<DisableObject>();
  RunSeconds(0.5f);
  // Off and on again with no frame in between is enough to drop the half-finished countdown. It
  // does not start over either, or the object would be hidden within the next five seconds.
  flash.SetActive(false);
  flash.SetActive(true);
  RunSeconds(5.0f);
  EXPECT_TRUE(flash.ActiveSelf());
}

TEST_F(LifetimeHelpersTest, TheDelayCountsFromTheFirstFrameNotFromCreation) {
  SceneObject& flash = world.CreateObject("Flash");
  flash.SetActive(false);
  flash.Add<DisableObject>();
  // Three seconds spent inactive count for nothing: the component has not had its first frame yet.
  // Once active, it takes the same 60 + 1 frames as an object that was active from the start.
  RunSeconds(3.0f);
  flash.SetActive(true);
  Frames(60);
  EXPECT_TRUE(flash.ActiveSelf());
  Frames(1);
  EXPECT_FALSE(flash.ActiveSelf());
}

TEST_F(LifetimeHelpersTest, UpdateRotationKeepsTheHeadingAndDropsTiltAndRollEveryFrame) {
  SceneObject& parent = world.CreateObject("Vehicle");
  parent.GetTransform().SetLocalEulerAngles({0, 30, 0});
  SceneObject& bar = world.CreateObject("Bar", &parent);
  bar.Add<UpdateRotation>();
  bar.GetTransform().SetEulerAngles({20, 70, -15});
  Frames(1);
  // The expected heading is read back from the bar itself, so this line checks only that tilt and
  // roll are gone.
  ExpectSameRotation(bar.GetTransform().Rotation(), {0, bar.GetTransform().EulerAngles().y, 0});
  EXPECT_NEAR(bar.GetTransform().EulerAngles().x, 0.0f, 1e-3f);
  EXPECT_NEAR(bar.GetTransform().EulerAngles().z, 0.0f, 1e-3f);
  // Something turns and tilts it again: the next frame levels it with the new heading.
  parent.GetTransform().SetLocalEulerAngles({0, 120, 0});
  // The bar's own yaw is 0 here, so its world heading comes from the parent alone: 120 degrees.
  bar.GetTransform().SetLocalEulerAngles({10, 0, 40});
  Frames(1);
  EXPECT_NEAR(bar.GetTransform().EulerAngles().y, 120.0f, 1e-2f);
  EXPECT_NEAR(bar.GetTransform().EulerAngles().x, 0.0f, 1e-3f);
  EXPECT_NEAR(bar.GetTransform().EulerAngles().z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace game

// The tween kit on a world stepped at 60 frames a second: timing, easing, loops, delay, speed,
// space, completion calls, stop, pause and resume, time scale 0, and refused parameters.

#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace tween {
namespace {

using engine::SceneObject;

// Puts the tween kit into the fixture's world and gives the tests below their shared helpers. A
// test starts tweens through `kit`, steps the world by frames or seconds, then reads transforms,
// the hook log or the error list. Because one frame is 1/60 s, expected values can be worked out
// by hand from the frame count.
class TweensTest : public engine::WorldTest {
 protected:
  // The member initialiser of `kit` runs before this body, so the kit joins the world first and
  // the types are registered after it. The base class is built before both, which is why
  // `registry` and `world` can be used here.
  TweensTest() { engine::AddRegisteredTypes(registry); }

  float X(const SceneObject& object) const { return object.GetTransform().LocalPosition().x; }
  // The turn about y of an object turned only about y, unwrapped within one turn of `near`.
  static float Yaw(const SceneObject& object) {
    // A turn of t about y has w = cos(t/2) and y = sin(t/2), so twice the arc tangent gives t
    // back. At 165 degrees atan2 yields 82.5, doubled to 165. The negated quaternion is the same
    // pose but would read as -195, so the result depends on the sign the transform holds.
    const glm::quat q = object.GetTransform().LocalRotation();
    return glm::degrees(2.0f * std::atan2(q.y, q.w));
  }
  static void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so the dot product may come out near 1 or near -1, and the
    // absolute value accepts both. The dot is the cosine of half the angle between the poses, so a
    // tolerance of 1e-5 lets through about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
  }

  // A reference to the kit that belongs to this test's world. It needs `world` to exist already,
  // which the base class sees to.
  Tweens& kit = Tweens::Add(world);
};

TEST_F(TweensTest, AMoveRunsItsTimeOnGameTimeAndLandsExactlyOnItsTarget) {
  SceneObject& obj = Make("Obj");
  ASSERT_TRUE(kit.MoveTo(obj, {{"x", 3}, {"time", 1}}));
  EXPECT_EQ(X(obj), 0.0f);  // nothing moves until the next frame
  Frames(1);
  EXPECT_NEAR(X(obj), 3.0f / 60.0f, 1e-5f);
  Frames(29);
  EXPECT_NEAR(X(obj), 1.5f, 1e-4f);
  EXPECT_EQ(kit.Count(obj), 1);
  // Frame 60 completes the second. The check that follows is exact, unlike those on the way, so
  // the last step has to write the target itself and not a sum of rounded steps. The finished
  // tween also leaves the count in that same frame.
  Frames(30);
  EXPECT_EQ(X(obj), 3.0f);
  EXPECT_EQ(kit.Count(obj), 0);
}

TEST_F(TweensTest, SineEaseOutCoversSinOfTTimesHalfPiOfTheWay) {
  SceneObject& obj = Make("Obj");
  kit.MoveTo(obj, {{"x", 2}, {"time", 1}, {"easeType", "easeOutSine"}});
  // A quarter of the time gives sin(22.5 degrees) = 0.383 of the way, so x is about 0.765 where a
  // linear move would stand at 0.5. Half the time gives 0.707 of the way, about 1.414.
  RunSeconds(0.25f);
  EXPECT_NEAR(X(obj), 2.0f * std::sin(0.25f * std::numbers::pi_v<float> / 2.0f), 1e-4f);
  RunSeconds(0.25f);
  EXPECT_NEAR(X(obj), 2.0f * std::sin(0.5f * std::numbers::pi_v<float> / 2.0f), 1e-4f);
}

TEST_F(TweensTest, ATweenOfNoTimeLandsOnItsTargetInItsFirstStepAndLoopedStaysThere) {
  SceneObject& once = Make("Once");
  SceneObject& looped = Make("Looped");
  kit.MoveTo(once, {{"x", 2}, {"time", 0}, {"oncomplete", "Ping"}});
  kit.MoveTo(looped, {{"x", 2}, {"time", 0}, {"loopType", "loop"}});
  // One frame has to be enough for the landing and for the completion call, so the log of just
  // this frame is kept.
  const engine::HookLog first = Frame();
  EXPECT_EQ(X(once), 2.0f);
  EXPECT_EQ(X(looped), 2.0f);
  EXPECT_EQ(Count(first, "Once.Ping"), 1);
  // A loop of no length has no progress to show, so what matters is that it neither jumps back to
  // 0 nor counts as finished.
  Frames(10);
  EXPECT_EQ(X(looped), 2.0f);
  EXPECT_EQ(kit.Count(looped), 1);
}

TEST_F(TweensTest, SpeedGivesTheTimeFromTheDistance) {
  SceneObject& obj = Make("Obj");
  obj.GetTransform().SetLocalPosition({1, 0, 0});
  kit.MoveTo(obj, {{"x", 7}, {"speed", 2}, {"time", 100}});  // speed wins: 6 units take 3 s
  // At 2 units a second, 1.5 s covers 3 units, from 1 to 4. Had the time of 100 s been used, x
  // would be only about 1.09.
  RunSeconds(1.5f);
  EXPECT_NEAR(X(obj), 4.0f, 1e-4f);
  // Brings the run to 179 of the 180 frames that 3 s take, so the tween must still be alive. The
  // next single frame must end it, which pins the duration to the exact frame.
  Frames(89);
  EXPECT_EQ(kit.Count(obj), 1);
  Frames(1);
  EXPECT_EQ(kit.Count(obj), 0);
  EXPECT_EQ(X(obj), 7.0f);
}

TEST_F(TweensTest, RotationTargetsAreNotWrappedSoAHugeAngleTurnsManyTimes) {
  SceneObject& obj = Make("Obj");
  // 100080 degrees is 278 turns; taken as an angle modulo 360 it would not move at all.
  kit.RotateTo(obj, {{"y", 100080}, {"time", 1}, {"loopType", "loop"}});
  // One frame is a sixtieth of the way, 100080 / 60 = 1668 degrees, which is four turns and 228
  // degrees. The second frame reaches 3336, nine turns and 96 degrees.
  Frames(1);
  ExpectSameRotation(obj.GetTransform().LocalRotation(), engine::EulerToQuat({0, 1668, 0}));
  Frames(1);
  ExpectSameRotation(obj.GetTransform().LocalRotation(), engine::EulerToQuat({0, 3336, 0}));
}

TEST_F(TweensTest, ASpeedRotationSpinsAtThatManyDegreesASecond) {
  SceneObject& obj = Make("Obj");
  // At 55 degrees a second one pass takes about 1820 s, so the loop does not restart within the
  // three seconds tested.
  kit.RotateTo(obj, {{"y", 100080}, {"speed", 55}, {"loopType", "loop"}});
  RunSeconds(1.0f);
  EXPECT_NEAR(Yaw(obj), 55.0f, 0.01f);
  RunSeconds(2.0f);
  EXPECT_NEAR(Yaw(obj), 165.0f, 0.01f);
}

// A start pose, given as the Euler angles it was made from, and where a spin from it stands.
struct SpinFromCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and made of
  // letters, digits or underscores, as GoogleTest requires.
  const char* label;
  // Degrees. Different triples here can stand for the same pose, and such pairs share one expected
  // result.
  glm::vec3 startEuler;
  Params spin;
  float seconds;
  // Compared as a rotation and not as three numbers, so -555 about y matches 165 as well.
  glm::vec3 expectedEuler;
};

class TweenSpinFrom : public TweensTest, public ::testing::WithParamInterface<SpinFromCase> {};

// A case from -30 to -1080 has 1050 degrees to go; half the time covers 525 and stands at -555.
// The pose made from 330 must do the same: counting from 330 would give 1410 degrees and a halfway
// point of -375, another pose. The x cases go 80 degrees in one second, such as 120 down to 40,
// past the 90 degree tilt where Euler angles read back from a pose can flip to another triple.
TEST_P(TweenSpinFrom, GoesTheWayAndTheDistanceItsTargetSaysWhateverWayThePoseWasMade) {
  const SpinFromCase& c = GetParam();
  SceneObject& obj = Make("Obj");
  // Set as a quaternion, so the transform is handed the pose and not the angles it was written
  // with.
  obj.GetTransform().SetLocalRotation(engine::EulerToQuat(c.startEuler));
  ASSERT_TRUE(kit.RotateTo(obj, c.spin));
  RunSeconds(c.seconds);
  ExpectSameRotation(obj.GetTransform().LocalRotation(), engine::EulerToQuat(c.expectedEuler));
}

// (120, 0, 0) and (60, 180, 180) are one pose, as are headings -30 and 330.
INSTANTIATE_TEST_SUITE_P(
    Poses, TweenSpinFrom,
    ::testing::Values(SpinFromCase{"XDownFromPastTheTilt",
                                   {120, 0, 0},
                                   {{"x", -100080}, {"speed", 80}, {"loopType", "loop"}},
                                   1.0f,
                                   {40, 0, 0}},
                      SpinFromCase{"XDownFromThatPoseMadeTheOtherWay",
                                   {60, 180, 180},
                                   {{"x", -100080}, {"speed", 80}, {"loopType", "loop"}},
                                   1.0f,
                                   {40, 0, 0}},
                      SpinFromCase{"XUpFromPastTheOtherTilt",
                                   {-120, 0, 0},
                                   {{"x", 100080}, {"speed", 80}, {"loopType", "loop"}},
                                   1.0f,
                                   {-40, 0, 0}},
                      SpinFromCase{"ThreeTurnsFromAHeadingBelowZero",
                                   {0, -30, 0},
                                   {{"y", -1080}, {"time", 1}},
                                   0.5f,
                                   {0, -555, 0}},
                      SpinFromCase{"ThreeTurnsFromThatHeadingMadeAsMostOfATurn",
                                   {0, 330, 0},
                                   {{"y", -1080}, {"time", 1}},
                                   0.5f,
                                   {0, -555, 0}},
                      SpinFromCase{"ThreeTurnsOfATiltedBody",
                                   {0, -30, 5},
                                   {{"y", -1080}, {"time", 1}},
                                   0.5f,
                                   {0, -555, 5}}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(TweensTest, ASpinFromAHeadingBelowZeroCoversOnlyTheWayFromThere) {
  SceneObject& obj = Make("Obj");
  obj.GetTransform().SetLocalEulerAngles({0, -30, 0});
  kit.RotateTo(obj, {{"y", -1080}, {"speed", 1050}});  // 1050 degrees: one second
  // 1050 degrees at 1050 a second is 60 frames. If the heading were taken as 330, the way would be
  // 1410 degrees and the tween would still be running after frame 60. The target of -1080 is three
  // whole turns, so the end pose equals no rotation.
  Frames(59);
  EXPECT_EQ(kit.Count(obj), 1);
  Frames(1);
  EXPECT_EQ(kit.Count(obj), 0);
  ExpectSameRotation(obj.GetTransform().LocalRotation(), engine::EulerToQuat({0, 0, 0}));
}

TEST_F(TweensTest, LocalMovesInTheParentsSpaceAndTheDefaultInTheWorlds) {
  SceneObject& parent = world.CreateObject("Parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  SceneObject& local = world.CreateObject("Local", &parent);
  SceneObject& global = world.CreateObject("Global", &parent);
  kit.MoveTo(local, {{"x", 1}, {"time", 0.5}, {"islocal", true}});
  kit.MoveTo(global, {{"x", 1}, {"time", 0.5}});
  // Both children have the target x = 1 under a parent at 10. The local one ends at 10 + 1 = 11 in
  // the world, while the other ends at 1 in the world and so at 1 - 10 = -9 in its parent.
  RunSeconds(0.5f);
  EXPECT_EQ(local.GetTransform().LocalPosition().x, 1.0f);
  EXPECT_NEAR(local.GetTransform().Position().x, 11.0f, 1e-5f);
  EXPECT_NEAR(global.GetTransform().Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(global.GetTransform().LocalPosition().x, -9.0f, 1e-5f);
}

TEST_F(TweensTest, AxesNotGivenKeepTheirStartingValue) {
  SceneObject& obj = Make("Obj");
  obj.GetTransform().SetLocalPosition({1, 2, 3});
  obj.GetTransform().SetLocalScale({2, 2, 2});
  kit.MoveTo(obj, {{"y", 4}, {"time", 0.5}});
  kit.ScaleTo(obj, {{"z", 6}, {"time", 0.5}});
  // The untouched axes are compared exactly, so even a rounding change from writing them back
  // would show.
  RunSeconds(0.5f);
  EXPECT_EQ(obj.GetTransform().LocalPosition(), glm::vec3(1, 4, 3));
  EXPECT_EQ(obj.GetTransform().LocalScale(), glm::vec3(2, 2, 6));
}

TEST_F(TweensTest, LoopRestartsFromTheStartAndPingPongRunsBackAndNeitherEverEnds) {
  SceneObject& looped = Make("Looped");
  SceneObject& bounced = Make("Bounced");
  kit.MoveTo(looped, {{"x", 1}, {"time", 1}, {"loopType", "loop"}, {"oncomplete", "Ping"}});
  kit.MoveTo(bounced, {{"x", 1}, {"time", 1}, {"loopType", "pingPong"}, {"oncomplete", "Ping"}});
  RunSeconds(0.5f);
  EXPECT_NEAR(X(looped), 0.5f, 1e-4f);
  EXPECT_NEAR(X(bounced), 0.5f, 1e-4f);
  // The loop is a quarter into its second pass, at 0.25. The ping-pong is a quarter into its way
  // back, at 1 - 0.25 = 0.75.
  RunSeconds(0.75f);  // 1.25 s
  EXPECT_NEAR(X(looped), 0.25f, 1e-4f);
  EXPECT_NEAR(X(bounced), 0.75f, 1e-4f);
  // Just the ping-pong is checked here, since a loop at a whole second sits on the jump between 1
  // and 0.
  RunSeconds(0.75f);  // 2 s: one whole there-and-back
  EXPECT_NEAR(X(bounced), 0.0f, 1e-4f);
  RunSeconds(0.5f);  // 2.5 s
  EXPECT_NEAR(X(looped), 0.5f, 1e-4f);
  EXPECT_NEAR(X(bounced), 0.5f, 1e-4f);
  RunSeconds(60.0f);
  EXPECT_EQ(kit.Count(looped), 1);
  EXPECT_EQ(kit.Count(bounced), 1);
  EXPECT_FALSE(Has(Take(), "Looped.Ping"));
}

TEST_F(TweensTest, ADelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
  SceneObject& obj = Make("Obj");
  kit.MoveTo(obj, {{"x", 10}, {"time", 1}, {"delay", 1}});
  RunSeconds(0.5f);
  EXPECT_EQ(X(obj), 0.0f);
  // Moves the object halfway through the delay. The tween then has 4 units to go from 6 and stands
  // at 8 after half its time; a start value taken at the call would give 5 instead.
  obj.GetTransform().SetLocalPosition({6, 0, 0});
  RunSeconds(0.5f);
  EXPECT_NEAR(X(obj), 6.0f, 1e-3f);
  RunSeconds(0.5f);
  EXPECT_NEAR(X(obj), 8.0f, 1e-3f);
  RunSeconds(0.5f);
  EXPECT_EQ(X(obj), 10.0f);
}

TEST_F(TweensTest, TheCompletionCallReachesTheChosenObjectOnceInTheFrameTheTweenEnds) {
  SceneObject& mover = Make("Mover");
  SceneObject& listener = Make("Listener");
  kit.MoveTo(mover, {{"x", 1}, {"time", 0.5}, {"oncomplete", "Ping"}});
  kit.ScaleTo(mover,
              {{"x", 2}, {"time", 1}, {"oncomplete", "Pong"}, {"oncompletetarget", listener}});
  // Half a second is 30 frames, so after 29 there must be no call yet, and the next frame must
  // bring exactly one.
  Frames(29);
  EXPECT_FALSE(Has(Take(), "Mover.Ping"));
  EXPECT_EQ(Count(Frame(), "Mover.Ping"), 1);
  // This makes 57 frames in all, just short of the scale's 60. The next 0.1 s carries it past the
  // end, so the call must fall between the two reads of the log.
  RunSeconds(0.45f);
  EXPECT_FALSE(Has(Take(), "Listener.Pong"));
  RunSeconds(0.1f);
  const engine::HookLog later = Take();
  EXPECT_EQ(Count(later, "Listener.Pong"), 1);
  EXPECT_FALSE(Has(later, "Mover.Pong"));
}

TEST_F(TweensTest, ACompletionCallNobodyBindsIsAnErrorThatNamesIt) {
  SceneObject& obj = Make("Obj");
  kit.MoveTo(obj, {{"x", 1}, {"time", 0.1}, {"oncomplete", "Nothing"}});
  RunSeconds(0.2f);
  EXPECT_EQ(TakeErrors(),
            std::vector<std::string>{
                "a tween's completion call 'Nothing' is bound by no behaviour on 'Obj'"});
}

TEST_F(TweensTest, ACompletionCallToAnInactiveObjectIsDroppedWithoutAWordAndNotKept) {
  SceneObject& hidden = Make("Hidden");
  SceneObject& mover = Make("Mover");
  SceneObject& listener = Make("Listener");
  kit.MoveTo(hidden, {{"x", 1}, {"time", 0.5}, {"oncomplete", "Ping"}});
  kit.MoveTo(mover,
             {{"x", 1}, {"time", 0.5}, {"oncomplete", "Pong"}, {"oncompletetarget", listener}});
  // The first tween belongs to an inactive object and the second calls one, so both ways to an
  // inactive receiver are covered. The tweens themselves still run to their ends.
  hidden.SetActive(false);
  listener.SetActive(false);
  RunSeconds(1.0f);
  EXPECT_EQ(X(hidden), 1.0f);
  EXPECT_EQ(kit.Count(mover), 0);
  // Waking both objects and running on would bring out a call that had been queued for later.
  hidden.SetActive(true);
  listener.SetActive(true);
  RunSeconds(1.0f);
  const engine::HookLog lines = Take();
  EXPECT_FALSE(Has(lines, "Hidden.Ping"));
  EXPECT_FALSE(Has(lines, "Listener.Pong"));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TweensTest, ACompletionCallMayStartTheNextTween) {
  SceneObject& obj = Make("Obj");
  // The hook starts a tween from inside the kit's own completion call, so the kit must allow its
  // tweens to change at that point. The new move has no completion call, so the chain ends there.
  Rec(obj).onHook = [this](engine::Recorder& self, std::string_view hook) {
    if (hook == "Ping") kit.MoveTo(self.Object(), {{"x", 0}, {"time", 1}});
  };
  kit.MoveTo(obj, {{"x", 1}, {"time", 1}, {"oncomplete", "Ping"}});
  // The first move ends on frame 60 and the new one has 30 frames to go from 1 to 0.5. An extra
  // step in the ending frame would give about 0.483, well outside the tolerance.
  RunSeconds(1.5f);
  EXPECT_NEAR(X(obj), 0.5f, 1e-3f);
}

TEST_F(TweensTest, StopEndsEveryTweenOnTheObjectWhereItStandsAndNoOtherObjects) {
  SceneObject& stopped = Make("Stopped");
  SceneObject& other = Make("Other");
  kit.MoveTo(stopped, {{"x", 1}, {"time", 1}, {"oncomplete", "Ping"}});
  kit.ScaleTo(stopped, {{"x", 3}, {"time", 1}});
  kit.MoveTo(other, {{"x", 1}, {"time", 1}});
  RunSeconds(0.5f);
  // Stopping leaves the values as they are, x at 0.5 and the scale halfway from 1 to 3, and makes
  // no completion call.
  kit.Stop(stopped);
  EXPECT_EQ(kit.Count(stopped), 0);
  RunSeconds(1.0f);
  EXPECT_NEAR(X(stopped), 0.5f, 1e-4f);
  EXPECT_NEAR(stopped.GetTransform().LocalScale().x, 2.0f, 1e-3f);
  EXPECT_EQ(X(other), 1.0f);
  EXPECT_FALSE(Has(Take(), "Stopped.Ping"));
}

TEST_F(TweensTest, ANewTweenOnAPropertyReplacesTheOneThereAndLeavesTheOthersAlone) {
  SceneObject& obj = Make("Obj");
  SceneObject& other = Make("Other");
  kit.MoveTo(obj, {{"x", 10}, {"time", 10}, {"oncomplete", "Ping"}});
  kit.ScaleTo(obj, {{"x", 3}, {"time", 2}});
  kit.MoveTo(other, {{"x", 10}, {"time", 10}});
  RunSeconds(1.0f);
  // Replaces the running move when x is 1, so the new one goes from there to 0. The replaced move
  // counts as neither finished nor paused, and its `Ping` must not be heard.
  kit.MoveTo(obj, {{"x", 0}, {"time", 1}});
  EXPECT_EQ(kit.Count(obj), 2);  // the new move and the scale
  RunSeconds(0.5f);
  EXPECT_NEAR(X(obj), 0.5f, 1e-4f);
  RunSeconds(0.5f);
  EXPECT_EQ(X(obj), 0.0f);
  EXPECT_EQ(obj.GetTransform().LocalScale().x, 3.0f);
  RunSeconds(10.0f);
  EXPECT_EQ(X(obj), 0.0f);  // the older move does not come back once the newer one is done
  EXPECT_FALSE(Has(Take(), "Obj.Ping"));
  EXPECT_EQ(X(other), 10.0f);
}

TEST_F(TweensTest, APausedTweenIsReplacedTooAndResumingBringsNothingBack) {
  SceneObject& obj = Make("Obj");
  kit.RotateTo(obj, {{"y", 100080}, {"speed", 40}, {"loopType", "loop"}});
  RunSeconds(1.0f);
  kit.Pause(obj);
  // Started while the old spin is paused at 40 degrees. The count of 1 shows that the paused one
  // is gone, and one second at 40 degrees a second the other way returns to 0.
  kit.RotateTo(obj, {{"y", -100080}, {"speed", 40}, {"loopType", "loop"}});
  EXPECT_EQ(kit.Count(obj), 1);
  kit.Resume(obj);
  RunSeconds(1.0f);
  ExpectSameRotation(obj.GetTransform().LocalRotation(), engine::EulerToQuat({0, 0, 0}));
}

TEST_F(TweensTest, ADelayedTweenTakesThePropertyOverWhenItsDelayEnds) {
  SceneObject& obj = Make("Obj");
  kit.MoveTo(obj, {{"x", 4}, {"time", 4}});
  kit.MoveTo(obj, {{"x", 0}, {"time", 1}, {"delay", 1}});
  // The delay ends in this very frame, with the first move at a quarter of its way, x = 1. The
  // second takes over from there, so half a second later x is 0.5.
  RunSeconds(1.0f);
  EXPECT_NEAR(X(obj), 1.0f, 1e-4f);  // the first runs on while the second waits
  EXPECT_EQ(kit.Count(obj), 1);
  RunSeconds(0.5f);
  EXPECT_NEAR(X(obj), 0.5f, 1e-3f);
  // Reaches 3 s, a second past the end of the delayed move. If the first had survived, it would be
  // at 3 by now.
  RunSeconds(1.5f);
  EXPECT_EQ(X(obj), 0.0f);
  EXPECT_EQ(kit.Count(obj), 0);
}

TEST_F(TweensTest, PausedTweensHoldTheirPlaceAndTheirDelayUntilResumed) {
  SceneObject& obj = Make("Obj");
  SceneObject& delayed = Make("Delayed");
  kit.MoveTo(obj, {{"x", 1}, {"time", 1}});
  kit.MoveTo(delayed, {{"x", 1}, {"time", 1}, {"delay", 1}});
  RunSeconds(0.5f);
  kit.Pause(obj);
  kit.Pause(delayed);
  SceneObject& held = Make("Held");
  kit.MoveTo(held, {{"x", 1}, {"time", 1}});
  // Paused before its first frame, so this one has to hold at its start.
  kit.Pause(held);
  RunSeconds(2.0f);
  EXPECT_NEAR(X(obj), 0.5f, 1e-4f);
  EXPECT_EQ(X(delayed), 0.0f);
  EXPECT_EQ(kit.Count(obj), 1);
  kit.Resume(obj);
  kit.Resume(delayed);
  // The first move finishes its second half, while the delayed tween uses up the rest of its delay
  // and is only now ready to move.
  RunSeconds(0.5f);
  EXPECT_EQ(X(obj), 1.0f);
  EXPECT_NEAR(X(delayed), 0.0f, 1e-4f);  // its delay still had half a second to run
  RunSeconds(0.5f);
  EXPECT_NEAR(X(delayed), 0.5f, 1e-3f);
  EXPECT_EQ(X(held), 0.0f);  // resuming the others left it paused
}

TEST_F(TweensTest, AtTimeScaleZeroTweensStandStill) {
  SceneObject& obj = Make("Obj");
  kit.MoveTo(obj, {{"x", 1}, {"time", 1}});
  RunSeconds(0.25f);
  world.SetTimeScale(0.0f);
  // These 180 frames add no game time, so the tween must still have 0.75 s to run when the scale
  // goes back to 1.
  RunSeconds(3.0f);
  EXPECT_NEAR(X(obj), 0.25f, 1e-4f);
  world.SetTimeScale(1.0f);
  RunSeconds(0.75f);
  EXPECT_EQ(X(obj), 1.0f);
}

TEST_F(TweensTest, TweensGoOnWhileTheObjectIsInactiveAndEndWithItsDestruction) {
  SceneObject& hidden = Make("Hidden");
  SceneObject& doomed = Make("Doomed");
  kit.MoveTo(hidden, {{"x", 1}, {"time", 1}});
  kit.MoveTo(doomed, {{"x", 1}, {"time", 1}, {"oncomplete", "Ping"}});
  hidden.SetActive(false);
  // Destroyed before its first step, so its tween must go without a completion call even though
  // the world runs past its end.
  world.Destroy(doomed);
  RunSeconds(0.5f);
  EXPECT_NEAR(X(hidden), 0.5f, 1e-4f);
  RunSeconds(1.0f);
  EXPECT_FALSE(Has(Take(), "Doomed.Ping"));
}

TEST_F(TweensTest, FadeChangesTheAlphaOfEveryMaterialOfTheObjectsOwnRenderer) {
  SceneObject& faded = world.CreateObject("Faded");
  auto& renderer = faded.Add<graphics::MeshRenderer>();
  renderer.materialNames = {"Metal", "Glass"};
  // A start other than 1 shows that the fade begins at the alpha the materials have: halfway from
  // 0.8 to 0 is 0.4.
  renderer.alpha = 0.8f;
  SceneObject& child = world.CreateObject("Child", &faded);
  auto& childRenderer = child.Add<graphics::MeshRenderer>();
  SceneObject& sharer = world.CreateObject("Sharer");
  auto& sharerRenderer = sharer.Add<graphics::MeshRenderer>();
  // Names the same material as the faded object. Its alpha must stay 1, so a fade may change the
  // renderer's own materials but not what others of that name show.
  sharerRenderer.materialNames = {"Metal"};

  ASSERT_TRUE(kit.FadeTo(faded, 0.0f, 1.0f));
  RunSeconds(0.5f);
  EXPECT_NEAR(renderer.Materials()[0].Alpha(), 0.4f, 1e-4f);
  EXPECT_NEAR(renderer.Materials()[1].Alpha(), 0.4f, 1e-4f);
  RunSeconds(0.5f);
  EXPECT_EQ(renderer.Materials()[0].Alpha(), 0.0f);
  EXPECT_EQ(childRenderer.Materials()[0].Alpha(), 1.0f);
  EXPECT_EQ(sharerRenderer.Materials()[0].Alpha(), 1.0f);

  // Fades to one target from two starts: the object's own materials rise from 0 and the child's
  // fall from 1, and both must land on 0.5. Without `includechildren` the child was left alone
  // above.
  kit.FadeTo(faded, {{"alpha", 0.5}, {"time", 0.5}, {"includechildren", true}});
  RunSeconds(0.5f);
  EXPECT_EQ(renderer.Materials()[1].Alpha(), 0.5f);
  EXPECT_EQ(childRenderer.Materials()[0].Alpha(), 0.5f);
}

TEST_F(TweensTest, AFadeBySpeedTakesTheAlphaDistanceOverTheSpeed) {
  SceneObject& faded = world.CreateObject("Faded");
  auto& renderer = faded.Add<graphics::MeshRenderer>();
  kit.FadeTo(faded, {{"alpha", 0.25}, {"speed", 0.5}});  // 0.75 of alpha: 1.5 s
  // One second at 0.5 a second takes 0.5 off the starting alpha of 1; the remaining 0.25 takes the
  // last half second.
  RunSeconds(1.0f);
  EXPECT_NEAR(renderer.Materials()[0].Alpha(), 0.5f, 1e-4f);
  RunSeconds(0.5f);
  EXPECT_EQ(renderer.Materials()[0].Alpha(), 0.25f);
  EXPECT_EQ(kit.Count(faded), 0);
}

// The kit cannot rely on the materials or the renderer it found when the fade began. It has to
// cope with a shorter list and with no renderer at all, and both tweens must still leave the
// count.
TEST_F(TweensTest, AFadeGoesOnSafelyWhenMaterialsOrTheRendererGoFromUnderIt) {
  SceneObject& cut = world.CreateObject("Cut");
  auto& cutRenderer = cut.Add<graphics::MeshRenderer>();
  cutRenderer.materialNames = {"Metal", "Glass"};
  SceneObject& bare = world.CreateObject("Bare");
  auto& bareRenderer = bare.Add<graphics::MeshRenderer>();
  kit.FadeTo(cut, 0.0f, 1.0f);
  kit.FadeTo(bare, 0.0f, 1.0f);
  RunSeconds(0.5f);
  cutRenderer.Materials().pop_back();
  cutRenderer.Materials().shrink_to_fit();  // so a write past the end lands outside the block
  // Removes the component and keeps its object, so `bareRenderer` must not be used after this. The
  // object can still be asked for its count.
  world.Destroy(bareRenderer);
  RunSeconds(0.5f);
  EXPECT_EQ(cutRenderer.Materials()[0].Alpha(), 0.0f);
  EXPECT_EQ(kit.Count(cut), 0);
  EXPECT_EQ(kit.Count(bare), 0);
}

TEST_F(TweensTest, RefusedTweensSayWhatAndWhereAndStartNothing) {
  SceneObject& obj = Make("Obj");
  // A misspelt key refuses the whole tween instead of being passed over, so a typing error cannot
  // quietly give a default time.
  EXPECT_FALSE(kit.MoveTo(obj, {{"x", 1}, {"tme", 1}}));
  EXPECT_FALSE(kit.RotateTo(obj, {{"y", 1}, {"speed", 0}}));
  EXPECT_FALSE(kit.FadeTo(obj, 0.0f, 1.0f));
  EXPECT_EQ(kit.Count(obj), 0);
  // The list is compared as a whole, so the messages must come in the order of the calls with
  // nothing else among them.
  EXPECT_EQ(TakeErrors(), (std::vector<std::string>{
                              "move-to on 'Obj': 'tme' is not a parameter the tween kit knows",
                              "rotate-to on 'Obj': \"speed\" must be above 0",
                              "fade-to on 'Obj': it has no renderer whose materials could fade"}));
}

TEST_F(TweensTest, EachWorldHasItsOwnKit) {
  engine::World other(registry);
  // Adding a kit to a second world must not change which one `Of` finds for the first, so both
  // lookups come after it.
  Tweens::Add(other);
  EXPECT_EQ(&Tweens::Of(world), &kit);
  EXPECT_NE(&Tweens::Of(other), &kit);
}

}  // namespace
}  // namespace tween

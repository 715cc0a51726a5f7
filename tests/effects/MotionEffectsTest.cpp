// The tweened motion effects: bobbing, spinning and tilted spinning, started on the first frame.

#include <string>

#include "effects/BoatRotator.h"
#include "effects/EffectsFixture.h"
#include "effects/FloatEffect.h"
#include "effects/LoopRotate.h"
#include "effects/Rotation.h"

namespace game {
namespace {

using engine::SceneObject;

using MotionEffectsTest = EffectsTest;

// One axis of the bob; `label` becomes the last part of the test's name.
struct BobCase {
  const char* label;
  FloatEffect::moveType movement;
  glm::vec3 offset;
};

class FloatEffectBob : public EffectsTest, public ::testing::WithParamInterface<BobCase> {};

TEST_P(FloatEffectBob, GoesOutToTheOffsetInOneSecondAndBackInTheNext) {
  SceneObject& obj = world.CreateObject("Buoy");
  const glm::vec3 start{1.0f, 2.0f, 3.0f};
  obj.GetTransform().SetLocalPosition(start);
  obj.Add<FloatEffect>().movement = GetParam().movement;
  Frames(1);  // the first frame starts the bob
  // A whole bob, out and back, is a single tween on the object.
  ASSERT_EQ(TweensOn(obj), 1);
  // For the X case the x coordinate runs 1.035 at half a second, 1.07 at one, 1 again at two and
  // 1.035 at two and a half. The last reading shows that the cycle repeats instead of ending.
  RunSeconds(0.5f);
  EXPECT_LT(glm::distance(obj.GetTransform().LocalPosition(), start + GetParam().offset * 0.5f),
            1e-4f);
  RunSeconds(0.5f);
  EXPECT_LT(glm::distance(obj.GetTransform().LocalPosition(), start + GetParam().offset), 1e-4f);
  RunSeconds(1.0f);  // one whole cycle: 2 s
  EXPECT_LT(glm::distance(obj.GetTransform().LocalPosition(), start), 1e-4f);
  RunSeconds(0.5f);
  EXPECT_LT(glm::distance(obj.GetTransform().LocalPosition(), start + GetParam().offset * 0.5f),
            1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, FloatEffectBob,
    ::testing::Values(BobCase{"X", FloatEffect::moveType::xMove, {0.07f, 0, 0}},
                      BobCase{"Y", FloatEffect::moveType::yMove, {0, 0.1f, 0}},
                      BobCase{"Z", FloatEffect::moveType::zMove, {0, 0, 0.07f}}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(MotionEffectsTest, FloatEffectBobsInItsParentsSpaceTowardsWhereItStoodOnItsFirstFrame) {
  SceneObject& parent = world.CreateObject("Raft");
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  SceneObject& obj = world.CreateObject("Buoy", &parent);
  FloatEffect& bob = obj.Add<FloatEffect>();
  bob.movement = FloatEffect::moveType::yMove;
  bob.time = 2.0f;
  Frames(1);
  // The end point was fixed on the first frame, when the object stood at its parent's origin. The
  // bob therefore ends at 0.1 above that origin, not above (5, 5, 5), and the move made here is
  // overwritten.
  obj.GetTransform().SetLocalPosition({5, 5, 5});  // placed elsewhere after the first frame
  RunSeconds(2.0f);
  EXPECT_LT(glm::distance(obj.GetTransform().LocalPosition(), glm::vec3(0, 0.1f, 0)), 1e-4f);
}

TEST_F(MotionEffectsTest, AMovementOutsideTheEnumerationStartsNothing) {
  SceneObject& buoy = world.CreateObject("Buoy");
  // One value past the named movements, and below one before them; the casts are needed because no
  // enumerator has these values.
  buoy.Add<FloatEffect>().movement = static_cast<FloatEffect::moveType>(3);
  SceneObject& spinner = world.CreateObject("Spinner");
  spinner.Add<LoopRotate>().movement = static_cast<LoopRotate::speedType>(-1);
  RunSeconds(1.0f);
  EXPECT_EQ(TweensOn(buoy), 0);
  EXPECT_EQ(TweensOn(spinner), 0);
  EXPECT_EQ(buoy.GetTransform().LocalPosition(), glm::vec3(0.0f));
  ExpectSameRotation(spinner.GetTransform().LocalRotation(), {0, 0, 0});
}

// One speed of the spin; the sign of `perSecond` gives the direction.
struct SpinCase {
  const char* label;
  LoopRotate::speedType movement;
  glm::vec3 perSecond;  // degrees turned in one second
};

class LoopRotateSpin : public EffectsTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(LoopRotateSpin, TurnsAtItsFixedSpeedAboutTheWorldsAxes) {
  // On a tilted parent the world's axes and the parent's differ: the spin keeps to the world's.
  const glm::vec3 tilt{0, 0, 30};
  SceneObject& stand = world.CreateObject("Stand");
  stand.GetTransform().SetLocalEulerAngles(tilt);
  SceneObject& obj = world.CreateObject("Coin", &stand);
  obj.Add<LoopRotate>().movement = GetParam().movement;
  Frames(1);
  RunSeconds(1.0f);
  // Adding the angles is valid because z is applied before x and y: the stand's 30 degree tilt
  // comes first and the turn about a world axis after it, giving {0, 55, 30} for the normal speed.
  // A spin about the stand's own axes would apply the tilt last and end elsewhere.
  ExpectSameRotation(obj.GetTransform().Rotation(), tilt + GetParam().perSecond);
  // A second reading shows that the turn goes on from where it was: 110 degrees at the normal
  // speed.
  RunSeconds(1.0f);
  ExpectSameRotation(obj.GetTransform().Rotation(), tilt + GetParam().perSecond * 2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, LoopRotateSpin,
    ::testing::Values(SpinCase{"Normal", LoopRotate::speedType::normal, {0, 55, 0}},
                      SpinCase{"Medium", LoopRotate::speedType::medium, {0, 65, 0}},
                      SpinCase{"Hard", LoopRotate::speedType::hard, {0, 75, 0}},
                      SpinCase{"XRotate", LoopRotate::speedType::xRotate, {-80, 0, 0}}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(MotionEffectsTest, RotationTiltsFiveDegreesThenSpinsThreeTurnsEveryPointEightSeconds) {
  SceneObject& obj = world.CreateObject("Fan");
  obj.Add<Rotation>();
  Frames(1);
  ExpectSameRotation(obj.GetTransform().Rotation(), {0, 0, 5});
  // Three turns are 1080 degrees, so 0.2 s of the 0.8 s makes 270. The comparison cannot see whole
  // turns or tell half a turn left from half a turn right, so this quarter of the run is what pins
  // the direction.
  RunSeconds(0.2f);
  ExpectSameRotation(obj.GetTransform().Rotation(), {0, -270, 5});
  RunSeconds(0.2f);
  ExpectSameRotation(obj.GetTransform().Rotation(), {0, -540, 5});
  // 0.9 s in all, so 0.1 s into the second run: an eighth of 1080 is 135. The count of one below
  // shows that the restart does not pile up tweens.
  RunSeconds(0.5f);  // past the restart at 0.8 s
  ExpectSameRotation(obj.GetTransform().Rotation(), {0, -135, 5});
  EXPECT_EQ(TweensOn(obj), 1);
}

TEST_F(MotionEffectsTest, RotationTiltsAboutItsOwnAxisAndTurnsFromItsHeadingToThreeTurnsRound) {
  SceneObject& obj = world.CreateObject("Fan");
  // The run ends at a fixed heading of -1080, not three turns on from the start. Three full turns
  // from -30 would stand at -570 half way, not -555.
  obj.GetTransform().SetLocalEulerAngles({0, -30, 0});
  obj.Add<Rotation>();
  Frames(1);
  ExpectSameRotation(obj.GetTransform().Rotation(), {0, -30, 5});
  RunSeconds(0.4f);  // half a run: half of the 1050 degrees from -30 to -1080
  ExpectSameRotation(obj.GetTransform().Rotation(), {0, -555, 5});
}

TEST_F(MotionEffectsTest, BoatRotatorSpinsAboutItsLocalXAxisAtItsSpeed) {
  SceneObject& boat = world.CreateObject("Boat");
  // The boat's heading turns the wheel's local x axis away from the world's, so a spin about the
  // world's axis would not read as {50, 0, 0} in the local rotation.
  boat.GetTransform().SetLocalEulerAngles({0, 45, 0});
  SceneObject& wheel = world.CreateObject("Wheel", &boat);
  BoatRotator& rotator = wheel.Add<BoatRotator>();
  EXPECT_EQ(rotator.speed, 50.0f);
  Frames(1);
  RunSeconds(1.0f);
  ExpectSameRotation(wheel.GetTransform().LocalRotation(), {50, 0, 0});
}

}  // namespace
}  // namespace game

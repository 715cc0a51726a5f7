// The motorbike's ride: speed gathered and lost at its rates, turns capped at the turn rate and
// slowed into, the boost, and the frame leaning and wheels rolling with the ride.

#include "hero/BikeRide.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "arms/HeroWeaponsFixture.h"
#include "camera/OrbitCamera.h"
#include "hero/HeroMotionManager.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {
namespace {

// The lookup is by string, as a scene file names them, so a field dropped or registered under
// another name fails here with its name in the message.
TEST(BikeRideType, TheSceneFilesCanPlaceItWithItsFields) {
  engine::TypeRegistry registry;
  engine::AddRegisteredTypes(registry);
  const engine::TypeInfo* type = registry.Find("BikeRide");
  ASSERT_NE(type, nullptr);
  for (const char* field : {"canSprint", "topSpeed", "boostSpeed", "acceleration", "braking",
                            "turnRate", "leanAngle", "frame", "wheels", "wheelRadius"}) {
    EXPECT_NE(type->FindField(field), nullptr) << field;
  }
}

// The objects are members with initialisers, so they exist before the constructor body gives them
// components; each test then sets the stick, runs frames and reads the ride back.
class BikeRideTest : public HeroWeaponsTest {
 protected:
  BikeRideTest() {
    GameManager::Instance().MobileController = false;
    auto& ground = world.CreateObject("Ground").Add<physics::BoxCollider>();
    ground.size = {400.0f, 1.0f, 400.0f};
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    world.CreateObject("NOS").Add<audio::AudioSource>();

    // Inactive while it is put together, so the ride comes to life with its camera, frame and
    // wheels already set.
    bike.SetActive(false);
    bike.Add<physics::Body>().freezeRotation = true;
    auto& capsule = bike.Add<physics::CapsuleCollider>();
    capsule.center = {0.0f, 0.9f, 0.0f};
    capsule.radius = 0.5f;
    bike.Add<anim::AnimationController>();
    bike.Add<HeroMotionManager>().playerCamera = cameraObject;
    BikeRide& ride = bike.Add<BikeRide>();
    ride.frame = frame;
    ride.wheels = {&wheel};
    bike.SetActive(true);

    cameraObject.SetActive(false);
    cameraObject.Add<graphics::Camera>();
    cameraObject.Add<OrbitCamLand>().player = bike;
    cameraObject.SetActive(true);
    Frames(30);  // settled on the ground
  }

  // Rounds to the nearest whole frame: without the added half, a quotient that lands just under 15
  // would run 14 frames.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  BikeRide& Ride() { return *bike.Get<BikeRide>(); }
  // Heading in degrees from -180 to 180: 0 along +z and 90 along +x, hence x as the first
  // argument.
  float Yaw() const {
    const glm::vec3 f = bike.GetTransform().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  float Roll() const { return frame.GetTransform().LocalEulerAngles().z; }
  // Brings the angle into -180 to 180, so a roll of 340 reads as -20 and a lean to the right is
  // negative.
  float Lean() const { return std::remainder(Roll(), 360.0f); }

  // Declaration order matters: the frame needs the bike as its parent, and the wheel needs the
  // frame.
  physics::PhysicsWorld& physics = physics::PhysicsWorld::Add(world);
  engine::SceneObject& cameraObject = world.CreateObject("Bike Camera");
  engine::SceneObject& bike = world.CreateObject("Bike");
  engine::SceneObject& frame = world.CreateObject("Frame", &bike);
  engine::SceneObject& wheel = world.CreateObject("Wheel", &frame);
};

TEST_F(BikeRideTest, FullStickGathersSpeedAtItsRateUpToTheTopAndLettingGoBrakesToAStop) {
  input.SetAxis("Vertical", 1.0f);
  Seconds(1.0f);
  EXPECT_NEAR(Ride().Speed(), Ride().acceleration, 0.4f) << "9 m/s after a second";
  // Three seconds at 9 m/s gained each second would give 27, so reading exactly the top speed of
  // 14 shows the cap.
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(Ride().Speed(), Ride().topSpeed);
  const glm::vec3 at = bike.GetTransform().Position();
  EXPECT_GT(at.z, 20.0f);
  EXPECT_NEAR(at.x, 0.0f, 0.05f) << "straight on, along the camera";
  EXPECT_NEAR(glm::length(bike.Get<physics::Body>()->Velocity()), Ride().topSpeed, 0.3f);

  input.SetAxis("Vertical", 0.0f);
  // The time to brake from the top speed to nothing, with 0.05 s spare for frame rounding.
  Seconds(Ride().topSpeed / Ride().braking + 0.05f);
  EXPECT_FLOAT_EQ(Ride().Speed(), 0.0f);
  const float stoppedAt = bike.GetTransform().Position().z;
  Seconds(1.0f);
  EXPECT_NEAR(bike.GetTransform().Position().z, stoppedAt, 0.05f);
}

TEST_F(BikeRideTest, ATurnIsCappedAtTheTurnRateSlowedIntoAndLeanedInto) {
  input.SetAxis("Vertical", 1.0f);
  Seconds(3.0f);
  ASSERT_NEAR(Lean(), 0.0f, 0.5f) << "upright riding straight";
  // Hard right, relative to the camera that still looks along +z.
  input.SetAxis("Vertical", 0.0f);
  input.SetAxis("Horizontal", 1.0f);
  Seconds(0.25f);
  EXPECT_NEAR(Yaw(), 30.0f, 2.5f) << "120 degrees a second at most";
  EXPECT_LT(Lean(), -0.5f * Ride().leanAngle) << "leaning right, into the turn";
  EXPECT_GE(Lean(), -Ride().leanAngle) << "never further than its lean angle";
  EXPECT_LT(Ride().Speed(), Ride().topSpeed) << "slowing into the turn";
  Seconds(2.0f);
  EXPECT_NEAR(std::remainder(Yaw() - cameraObject.GetTransform().EulerAngles().y - 90.0f, 360.0f),
              0.0f, 3.0f)
      << "rides where the stick points, relative to the camera";
  // Ahead and to the left: back round the shorter way, 135 degrees.
  input.SetAxis("Vertical", 1.0f);
  input.SetAxis("Horizontal", -1.0f);
  // Half a second takes 60 degrees off the 90 reached, leaving 30; the remaining 75 down to -45
  // need 0.63 s of the next 1.5.
  Seconds(0.5f);
  EXPECT_NEAR(Yaw(), 30.0f, 3.0f);
  Seconds(1.5f);
  EXPECT_NEAR(Yaw(), -45.0f, 3.0f);
  EXPECT_NEAR(bike.GetTransform().Up().y, 1.0f, 1e-5f) << "upright whatever it turned";
  Seconds(1.0f);
  EXPECT_NEAR(Lean(), 0.0f, 0.5f) << "upright again, riding straight";
}

TEST_F(BikeRideTest, TheBoostRaisesTheTopSpeedWhileMoving) {
  input.SetAxis("Vertical", 1.0f);
  input.SetButton("Sprint", true);
  Seconds(4.0f);
  EXPECT_FLOAT_EQ(Ride().Speed(), Ride().boostSpeed);
  input.SetButton("Sprint", false);
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(Ride().Speed(), Ride().topSpeed);
}

TEST_F(BikeRideTest, TheWheelsRollOneTurnForEachRoundOfTheirRimRidden) {
  input.SetAxis("Vertical", 1.0f);
  Seconds(3.0f);
  // At the top speed a rim of radius 0.35 turns 14 / (2 pi 0.35) = 6.4 times a second.
  const glm::quat before = wheel.GetTransform().LocalRotation();
  // One frame only, because the angle between two rotations cannot read above 180 degrees: 14 /
  // 0.35 = 40 radians a second is about 38 degrees in a frame at 60 frames a second.
  Frames(1);
  const glm::quat after = wheel.GetTransform().LocalRotation();
  // The dot product is the cosine of half the angle; its sign is dropped because q and -q are the
  // same turn, and the cap at 1 keeps rounding from making acos return NaN.
  const float degrees =
      glm::degrees(2.0f * std::acos(std::min(std::abs(glm::dot(before, after)), 1.0f)));
  EXPECT_NEAR(degrees, glm::degrees(Ride().topSpeed / Ride().wheelRadius) * kFrame, 0.5f);
}

}  // namespace
}  // namespace game

/*
 * Builds a playable hero scene before each test and gives the helpers to drive it. The constructor
 * lays out the ground, IK holder, boost sound and level controller first, then the hero, then the
 * camera that follows it; these last two are put together while inactive, so their fields are set
 * before they come to life. Tests feed input through Press, PressEngine or the devices, let frames
 * pass, and read the hero's components back through the accessors.
 */
#pragma once

// A hero as the level scenes lay it out: a Body with an upright capsule, an animation controller,
// the rider IK, both weapon controllers, the motion manager and its three abilities, followed by
// an OrbitCamLand; a ground box under it, the level's IK holder, a "NOS" boost sound and a level
// controller that notes the fly-mode steps called on it.

#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "arms/HeroWeaponsFixture.h"
#include "arms/IKControl.h"
#include "arms/IKHandler.h"
#include "camera/OrbitCamera.h"
#include "hero/HeroAim.h"
#include "hero/HeroFlight.h"
#include "hero/HeroMotionManager.h"
#include "hero/HeroWalk.h"
#include "level/Game_Controller.h"
#include "platform/anim/AnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Math.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weapons/WeaponController.h"

namespace game {

class FlyModeDouble : public Game_Controller {
 public:
  std::vector<std::string> called;
  // Level() casts this pointer back to FlyModeDouble, so no other controller may take it over
  // during a test.
  void OnCreate() override { Static = this; }
  // Left empty so that the controller's own first-frame work does not run in these scenes.
  void OnFirstFrame() override {}
  void NoteEnable() { called.emplace_back("EnableFlyMode"); }
  void NoteDisable() { called.emplace_back("DisableFlyMode"); }

  ENGINE_DESCRIBE(FlyModeDouble) {
    // Registered under the name callers look up, not the C++ name, so a call by name lands in the
    // list in the order made.
    ENGINE_METHOD_AS("EnableFlyMode", NoteEnable);
    ENGINE_METHOD_AS("DisableFlyMode", NoteDisable);
  }
};

class HeroMotionTest : public HeroWeaponsTest {
 protected:
  static constexpr float kCameraFOV = 60.0f;

  HeroMotionTest() {
    registry.Add<FlyModeDouble>("FlyModeDouble");
    GameManager::Instance().MobileController = false;

    auto& ground = world.CreateObject("Ground").Add<physics::BoxCollider>();
    // One metre thick and centred half a metre down, which puts the top at y = 0, where the hero
    // stands.
    ground.size = {200.0f, 1.0f, 200.0f};
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});

    IKHandler& holder = world.CreateObject("IKHandler").Add<IKHandler>();
    holder.RightIks = {&world.CreateObject("Right0"), &world.CreateObject("Right1")};
    holder.LeftIks = {&world.CreateObject("Left0"), &world.CreateObject("Left1")};
    world.CreateObject("NOS").Add<audio::AudioSource>().clip = "boost";
    world.CreateObject("Game_Controller").Add<FlyModeDouble>();

    BuildHero();
    BuildCamera();
  }

  void BuildHero() {
    hero.SetActive(false);
    auto& body = hero.Add<physics::Body>();
    body.mass = 70.0f;
    body.freezeRotation = true;
    auto& capsule = hero.Add<physics::CapsuleCollider>();
    capsule.center = {0.0f, 1.0f, 0.0f};
    capsule.radius = 0.4f;
    hero.Add<anim::AnimationController>();
    hero.Add<IKControl>().player = hero;
    hero.Add<weapons::GroundWeaponController>().WeaponLists.emplace_back(&groundGun);
    hero.Add<weapons::FlightWeaponController>().WeaponLists.emplace_back(&flightGun);
    // Points at the object alone: its camera components are added later, by BuildCamera.
    hero.Add<HeroMotionManager>().playerCamera = cameraObject;
    hero.Add<HeroWalk>();
    hero.Add<HeroFlight>();
    hero.Add<HeroAim>();
    hero.SetActive(true);
  }
  void BuildCamera() {
    cameraObject.SetActive(false);
    cameraObject.Add<graphics::Camera>().fieldOfView = kCameraFOV;
    cameraObject.Add<OrbitCamLand>().player = hero;
    cameraObject.SetActive(true);
  }

  // Rounded to whole frames, so a time shorter than half a frame runs none.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  void Press(input::Joystick& device, const std::string& button) {
    // One frame down and one up, so code that polls once a frame sees both edges and the next
    // press counts as a new one.
    device.SetButton(button, true);
    Frames(1);
    device.SetButton(button, false);
    Frames(1);
  }
  void PressEngine(const std::string& button) {
    input.SetButton(button, true);
    Frames(1);
    input.SetButton(button, false);
    Frames(1);
  }

  // The accessors look the component up on each call and dereference it unchecked, so a test must
  // not remove one it still reads.
  HeroMotionManager& Manager() { return *hero.Get<HeroMotionManager>(); }
  HeroWalk& Walk() { return *hero.Get<HeroWalk>(); }
  HeroFlight& Flight() { return *hero.Get<HeroFlight>(); }
  HeroAim& Aim() { return *hero.Get<HeroAim>(); }
  IKControl& Ik() { return *hero.Get<IKControl>(); }
  anim::AnimationController& Animator() { return *hero.Get<anim::AnimationController>(); }
  physics::Body& Body() { return *hero.Get<physics::Body>(); }
  OrbitCamera& Camera() { return *cameraObject.Get<OrbitCamera>(); }
  FlyModeDouble& Level() { return static_cast<FlyModeDouble&>(*Game_Controller::Static); }
  const IKHandler& Holder() { return *world.Find("IKHandler")->Get<IKHandler>(); }

  // Whether the object's local rotation is the one of these Euler angles (270 and -90 alike).
  static bool TurnedTo(const engine::SceneObject& object, glm::vec3 degrees) {
    const glm::quat turn = engine::EulerToQuat(degrees);
    // The dot product is the cosine of half the angle between the turns, and its sign is dropped
    // since q and -q are the same turn; 0.9999 allows about 1.6 degrees.
    return std::abs(glm::dot(object.GetTransform().LocalRotation(), turn)) > 0.9999f;
  }

  physics::PhysicsWorld& physics = physics::PhysicsWorld::Add(world);
  weapons::GroundLauncher& groundGun = Launcher<weapons::GroundLauncher>("GroundGun");
  weapons::FlightLauncher& flightGun = Launcher<weapons::FlightLauncher>("FlightGun");
  engine::SceneObject& cameraObject = world.CreateObject("Camera");
  engine::SceneObject& hero = world.CreateObject("Player");
};

}  // namespace game

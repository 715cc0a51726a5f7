#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "hero/MotionAbility.h"
#include "platform/anim/AnimationController.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Body.h"

namespace game {

class OrbitCamera;

// On the hero, with its Body, capsule collider, animation controller and motion abilities: reads
// the move input, feeds the animation, runs the ability that moves the hero in the physics step
// and widens the camera's view while sprinting. One ability is current at a time (the default one
// unless another took over); an ability may override the others for a while, and one may hold a
// temporary lock that keeps the others from switching.
//
// Animation parameters fed: floats "H", "V" ("Speed" by HeroWalk), booleans "Grounded" (and
// "Jump", "Fly", "Aim" by the abilities).
class HeroMotionManager : public engine::Behaviour {
 public:
  static constexpr float kInputDampTime = 0.1f;     // s, for "H" and "V"
  static constexpr float kAirFlightForward = 0.8f;  // the air hero's forward input in flight
  static constexpr float kSetIkDelay = 0.7f;        // s of moving before the water hero's IK
  static constexpr float kGroundReach = 0.2f;       // how far below the feet still counts as ground

  engine::ObjectRef playerCamera;  // the camera that carries the OrbitCamera (OrbitCamLand)
  float turnSmoothing = 0.06f;     // share of the turn towards the input taken per physics step
  float sprintFOV = 100.0f;        // degrees, the camera's view while sprinting
  std::string sprintButton = "Sprint";  // engine button held to sprint (not on touch devices)
  bool isSprint = false;                // the on-screen boost toggle

  void OnCreate() override;
  void OnFrame() override;
  void OnFixedStep() override;

  // For the on-screen boost button: sprint on or off, with the "NOS" object's sound.
  void ToggleSprint();
  // Reached through the delayed call "SetIk": the hands on the moving pose, IK on.
  void SetIk();

  // --- For the abilities ---------------------------------------------------------------------
  void Subscribe(MotionAbility& ability);
  void RegisterDefault(int code);
  // Makes the ability current; only while the default one is.
  void RegisterAbility(int code);
  // Back to the default ability; only while that ability is current.
  void UnregisterAbility(int code);
  bool IsCurrentAbility(int code) const { return code != 0 && code == currentAbility_; }
  int DefaultAbility() const { return defaultAbility_; }
  // Overriding abilities move the hero in place of the current one until they are revoked.
  void OverrideWithAbility(MotionAbility& ability);
  void RevokeOverridingAbility(const MotionAbility& ability);
  bool IsOverriding() const { return !overriding_.empty(); }
  bool IsOverriding(const MotionAbility& ability) const;
  // Whether the temporary lock is held by an ability other than `code` (any, for 0).
  bool IsLockedByOther(int code) const { return lockedAbility_ != 0 && lockedAbility_ != code; }
  void LockTempAbility(int code);
  void UnlockTempAbility(int code);

  float H() const { return h_; }
  float V() const { return v_; }
  bool IsMoving() const { return h_ != 0.0f || v_ != 0.0f; }
  bool IsSprinting() const;
  // A short sphere cast down from the hero against everything but its own colliders.
  bool IsGrounded() const;
  // Turns the hero a `smoothing` share of the way towards the camera-relative input and returns
  // that direction, as long as the input's deflection (at most 1; zero at rest). `flat` keeps it in
  // the ground plane; otherwise it climbs or dives with the camera, at most `maxPitch` degrees.
  glm::vec3 TurnTowardsInput(float smoothing, bool flat, float maxPitch = 90.0f);
  // Turns the hero a `smoothing` share of the way towards `direction` (flattened).
  void TurnTowards(glm::vec3 direction, float smoothing);
  glm::vec3 LastDirection() const { return lastDirection_; }
  // The camera's ground-plane forward, or world forward without a camera.
  glm::vec3 CameraForward(bool flat) const;
  void RemoveVerticalVelocity();

  // The radius of the hero's capsule (0.5 without one).
  float GroundTestRadius() const { return colliderRadius_; }
  OrbitCamera* Camera() const;
  physics::Body* GetBody() const { return body_.Get(); }
  anim::AnimationController* Animator() const { return animator_.Get(); }

  ENGINE_DESCRIBE(HeroMotionManager) {
    ENGINE_FIELD(playerCamera);
    ENGINE_FIELD(turnSmoothing).Within(0.0, 1.0);
    ENGINE_FIELD(sprintFOV).Within(graphics::Camera::kMinFieldOfView,
                                   graphics::Camera::kMaxFieldOfView);
    ENGINE_FIELD(sprintButton);
    ENGINE_FIELD(isSprint);
    ENGINE_METHOD(ToggleSprint);
    ENGINE_METHOD(SetIk);
  }

 private:
  void ReadInput();
  void PoseAirHeroArms();
  void PoseWaterHeroArms();
  void ReadSprint();
  void UpdateSprintView();
  MotionAbility* Ability(int code) const;

  float h_ = 0.0f;
  float v_ = 0.0f;
  int currentAbility_ = 0;
  int defaultAbility_ = 0;
  int lockedAbility_ = 0;
  glm::vec3 lastDirection_{0.0f};
  engine::Ref<anim::AnimationController> animator_;
  engine::Ref<physics::Body> body_;
  bool sprint_ = false;
  bool changedFOV_ = false;
  std::vector<engine::Ref<MotionAbility>> abilities_;
  std::vector<engine::Ref<MotionAbility>> overriding_;
  float colliderRadius_ = 0.5f;  // the hero's capsule radius: the width of the ground test
};

}  // namespace game

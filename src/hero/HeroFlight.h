#pragma once

#include <string>

#include "hero/MotionAbility.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/physics/CapsuleCollider.h"

namespace game {

// Flight, switched on and off by the fly button: no gravity, and a thrust along the
// camera-relative input. On touch devices the air hero's switch also carries the level's fly mode
// (Game_Controller's EnableFlyMode and DisableFlyMode).
class HeroFlight : public MotionAbility {
 public:
  static constexpr float kThrustScale = 100.0f;  // m/s^2 of thrust per unit of fly speed
  // Per second: the air's brake on the flying hero, which sets its cruising speed (thrust / drag).
  static constexpr float kAirDrag = 20.0f;

  std::string flyButton = "Fly";
  float flySpeed = 4.0f;
  float sprintFactor = 2.0f;
  float flyMaxVerticalAngle = 60.0f;  // degrees: the steepest climb or dive

  void OnCreate() override;
  void OnFrame() override;
  void FixedMove() override;

  bool Flying() const { return fly_; }

  ENGINE_DESCRIBE(HeroFlight) {
    ENGINE_BASE(MotionAbility);
    ENGINE_FIELD(flyButton);
    ENGINE_FIELD(flySpeed).NotNegative();
    ENGINE_FIELD(sprintFactor).NotNegative();
    ENGINE_FIELD(flyMaxVerticalAngle).Within(0.0, 90.0);
  }

 private:
  bool LevelFlyButtonShown() const;
  void ToggleFly();

  bool fly_ = false;
  engine::Ref<physics::CapsuleCollider> col_;
};

}  // namespace game

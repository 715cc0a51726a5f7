#pragma once

#include <string>

#include "hero/MotionAbility.h"
#include "platform/engine/Describe.h"

namespace game {

// The hero's default ability: walking, running and sprinting along the camera-relative input, and
// jumping. The hero has no root motion, so the eased "Speed" parameter also drives the body:
// `speedFactor` metres per second for each unit of it.
class HeroWalk : public MotionAbility {
 public:
  static constexpr float kWaterHeroSpeed = 0.6f;
  static constexpr float kMovingSpeed = 0.001f;  // above this the water hero counts as moving

  float walkSpeed = 0.15f;  // kept for the scenes: the stick's deflection sets the pace
  float runSpeed = 1.0f;
  float sprintSpeed = 2.0f;
  float speedDampTime = 0.1f;  // s
  std::string jumpButton = "Jump";
  float jumpHeight = 1.5f;          // m, the top of a jump above the take-off
  float jumpInertialForce = 10.0f;  // m/s^2 forward while a moving jump is in the air
  float speedFactor = 4.0f;         // m/s at "Speed" 1

  void OnFrame() override;
  void FixedMove() override;

  bool Jumping() const { return jump_; }

  ENGINE_DESCRIBE(HeroWalk) {
    ENGINE_BASE(MotionAbility);
    ENGINE_FIELD(walkSpeed).NotNegative();
    ENGINE_FIELD(runSpeed).NotNegative();
    ENGINE_FIELD(sprintSpeed).NotNegative();
    ENGINE_FIELD(speedDampTime).NotNegative();
    ENGINE_FIELD(jumpButton);
    ENGINE_FIELD(jumpHeight).NotNegative();
    ENGINE_FIELD(jumpInertialForce).NotNegative();
    ENGINE_FIELD(speedFactor).NotNegative();
  }

 protected:
  bool IsDefault() const override { return true; }

 private:
  void MovementManagement(bool grounded);
  void JumpManagement(bool grounded);
  // Something solid right in front of the hero: no forward push in the air against a wall.
  bool BlockedAhead() const;

  float speed_ = 0.0f;
  bool jump_ = false;
  bool airborne_ = false;  // the jump has left the ground
  bool isColliding_ = false;
};

}  // namespace game

#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "hero/MotionAbility.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"

namespace game {

// Aiming over the shoulder while the engine's aim axis is held: the ability overrides the others,
// the hero turns with the camera and the camera closes in to the aim offsets. The shoulder button
// swaps shoulders. Touch devices never aim.
class HeroAim : public MotionAbility {
 public:
  std::string aimButton = "Aim";
  std::string shoulderButton = "Aim Shoulder";
  engine::ObjectRef crosshair;  // shown while aiming; may be absent
  float aimTurnSmoothing = 0.15f;
  glm::vec3 aimPivotOffset{0.5f, 1.2f, 0.0f};
  glm::vec3 aimCamOffset{0.0f, 0.4f, -0.7f};

  void OnFrame() override;
  // Deactivation ends the routines; a new aim may start when the hero is back.
  void OnDisabled() override { switching_ = false; }
  void FixedMove() override;

  bool Aiming() const { return aim_; }

  ENGINE_DESCRIBE(HeroAim) {
    ENGINE_BASE(MotionAbility);
    ENGINE_FIELD(aimButton);
    ENGINE_FIELD(shoulderButton);
    ENGINE_FIELD(crosshair);
    ENGINE_FIELD(aimTurnSmoothing).Within(0.0, 1.0);
    ENGINE_FIELD(aimPivotOffset).InWorld();
    ENGINE_FIELD(aimCamOffset).InWorld();
  }

 private:
  static constexpr float kAimOnDelay = 0.05f;      // s before aiming takes over
  static constexpr float kCameraBackDelay = 0.3f;  // s after letting go before the camera returns
  static constexpr float kRevokeDelay = 0.05f;     // s after that before the others move the hero

  void ReadAimInput();
  engine::Routine ToggleAimOn();
  engine::Routine ToggleAimOff();
  void ShowCrosshair(bool shown);

  bool aim_ = false;
  bool switching_ = false;  // an aim routine is under way: no second one until it ends
};

}  // namespace game

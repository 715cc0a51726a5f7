/*
 * Turns a held aim axis into an override of the hero's movement. OnFrame polls the axis and starts
 * one of two timed routines, which set aim_ and add this ability to the manager's overriding ones
 * or take it off again; while it is there, the manager's fixed step calls FixedMove. The flag aim_
 * also decides sprinting, the camera offsets and the animator's "Aim".
 */
#include "hero/HeroAim.h"

#include <glm/geometric.hpp>

#include "camera/OrbitCamera.h"
#include "core/GameManager.h"
#include "hero/HeroMotionManager.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace game {

ENGINE_REGISTER(HeroAim);

void HeroAim::OnFrame() {
  HeroMotionManager* manager = Manager();
  if (!manager) return;
  const bool engineInput = !GameManager::Instance().MobileController;
  if (engineInput) ReadAimInput();
  // The manager's IsSprinting asks every subscribed ability for this flag, so aiming stops a
  // sprint.
  canSprint = !aim_;
  const auto* input = GetWorld().Service<input::Input>();
  if (engineInput && aim_ && input && input->ButtonWentDown(shoulderButton)) {
    // The flipped sign stays in the fields, so the next aim starts over the same shoulder.
    aimCamOffset.x = -aimCamOffset.x;
    aimPivotOffset.x = -aimPivotOffset.x;
  }
  if (aim_) {
    if (OrbitCamera* camera = manager->Camera())
      camera->SetTargetOffsets(aimPivotOffset, aimCamOffset);
  }
  if (anim::AnimationController* animator = manager->Animator()) animator->SetBool("Aim", aim_);
}

void HeroAim::ReadAimInput() {
  // A release during ToggleAimOn's delay is noticed only once that routine has ended; the next
  // read then starts ToggleAimOff.
  if (switching_) return;
  const auto* input = GetWorld().Service<input::Input>();
  const bool held = input && input->GetAxis(aimButton) != 0.0f;
  if (held && !aim_) {
    StartRoutine(ToggleAimOn());
  } else if (aim_ && !held) {
    StartRoutine(ToggleAimOff());
  }
}

// Aiming waits for a jump (or any other lock holder) to end and never cuts into another override.
engine::Routine HeroAim::ToggleAimOn() {
  switching_ = true;
  co_await engine::Seconds(kAimOnDelay);
  HeroMotionManager* manager = Manager();
  // When refused, aim_ stays false, so a button still held starts another try.
  if (manager && !manager->IsLockedByOther(AbilityCode()) && !manager->IsOverriding()) {
    aim_ = true;
    manager->OverrideWithAbility(*this);
    ShowCrosshair(true);
  }
  switching_ = false;
}

engine::Routine HeroAim::ToggleAimOff() {
  switching_ = true;
  aim_ = false;
  ShowCrosshair(false);
  co_await engine::Seconds(kCameraBackDelay);
  HeroMotionManager* manager = Manager();
  if (OrbitCamera* camera = manager ? manager->Camera() : nullptr) {
    camera->ResetTargetOffsets();
    camera->ResetMaxVerticalAngle();
  }
  co_await engine::Seconds(kRevokeDelay);
  // Until here FixedMove keeps the hero standing, 0.35 s (0.3 + 0.05) after aim_ went false.
  if (manager) manager->RevokeOverridingAbility(*this);
  switching_ = false;
}

// The hero stands and turns with the camera while it aims.
void HeroAim::FixedMove() {
  HeroMotionManager& manager = *Manager();
  manager.TurnTowards(manager.CameraForward(true), aimTurnSmoothing);
  physics::Body& body = *manager.GetBody();
  // The vertical speed is kept so that a fall goes on.
  body.SetVelocity({0.0f, body.Velocity().y, 0.0f});
}

void HeroAim::ShowCrosshair(bool shown) {
  if (engine::SceneObject* image = crosshair.Get()) image->SetActive(shown);
}

}  // namespace game

#include "hero/HeroFlight.h"

#include "camera/OrbitCamera.h"
#include "core/GameManager.h"
#include "hero/HeroMotionManager.h"
#include "hero/LevelControllerCall.h"
#include "level/Game_Controller.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(HeroFlight);

void HeroFlight::OnCreate() {
  MotionAbility::OnCreate();
  col_ = engine::Ref<physics::CapsuleCollider>(Object().Get<physics::CapsuleCollider>());
}

void HeroFlight::OnFrame() {
  HeroMotionManager* manager = Manager();
  if (!manager) return;
  if (ButtonWentDown(flyButton) && LevelFlyButtonShown() && !manager->IsOverriding() &&
      !manager->IsLockedByOther(manager->DefaultAbility())) {
    ToggleFly();
  }
  fly_ = fly_ && manager->IsCurrentAbility(AbilityCode());
  if (anim::AnimationController* animator = manager->Animator()) animator->SetBool("Fly", fly_);
}

// The air level hides its fly button once flight is on, so on touch devices the switch works once
// per level; the engine's input and the other levels have no such button.
bool HeroFlight::LevelFlyButtonShown() const {
  const GameManager& session = GameManager::Instance();
  if (!session.MobileController || !session.isAirHero) return true;
  const Game_Controller* level = Game_Controller::Static.Get();
  const engine::SceneObject* button = level ? level->flyButton.Get() : nullptr;
  return !button || button->ActiveInHierarchy();
}

// Only the touch path carries the air level's fly mode along.
void HeroFlight::ToggleFly() {
  HeroMotionManager& manager = *Manager();
  fly_ = !fly_;
  manager.UnlockTempAbility(manager.DefaultAbility());
  if (physics::Body* body = manager.GetBody()) body->useGravity = !fly_;
  const GameManager& session = GameManager::Instance();
  const bool levelFlyMode = session.MobileController && session.isAirHero;
  if (fly_) {
    manager.RegisterAbility(AbilityCode());
    if (levelFlyMode) CallLevelController("EnableFlyMode");
    return;
  }
  if (physics::CapsuleCollider* capsule = col_.Get()) capsule->direction = physics::Axis::Y;
  if (OrbitCamera* camera = manager.Camera()) camera->ResetTargetOffsets();
  manager.UnregisterAbility(AbilityCode());
  if (levelFlyMode) CallLevelController("DisableFlyMode");
}

// The capsule lies along the flight while the hero flies ahead, upright while it hovers.
void HeroFlight::FixedMove() {
  HeroMotionManager& manager = *Manager();
  physics::Body& body = *manager.GetBody();
  const glm::vec3 direction =
      manager.TurnTowardsInput(manager.turnSmoothing, false, flyMaxVerticalAngle);
  const float thrust = flySpeed * kThrustScale * (manager.IsSprinting() ? sprintFactor : 1.0f);
  body.AddForce(direction * thrust - body.Velocity() * kAirDrag, physics::ForceMode::Acceleration);
  if (physics::CapsuleCollider* capsule = col_.Get()) {
    capsule->direction = manager.IsMoving() ? physics::Axis::Z : physics::Axis::Y;
  }
}

}  // namespace game

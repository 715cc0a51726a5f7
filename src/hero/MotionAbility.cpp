/*
 * Gives each ability its code and manager on creation, then joins that manager on the first frame.
 * Subclasses supply the movement and read buttons through the shared device check.
 */
#include "hero/MotionAbility.h"

#include "core/GameManager.h"
#include "hero/HeroMotionManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"

namespace game {

namespace {
int nextAbilityCode = 1;  // 0 stands for "no ability"
}

void MotionAbility::OnCreate() {
  // The code is taken even when no manager is found; joining is then skipped.
  abilityCode_ = nextAbilityCode++;
  manager_ = engine::Ref<HeroMotionManager>(Object().Get<HeroMotionManager>());
  if (!manager_) {
    GetWorld().LogError("Motion ability on '" + Object().Name() +
                        "' finds no HeroMotionManager on its object");
  }
}

void MotionAbility::OnFirstFrame() {
  HeroMotionManager* manager = Manager();
  if (!manager) return;
  manager->Subscribe(*this);
  if (IsDefault()) manager->RegisterDefault(abilityCode_);
}

HeroMotionManager* MotionAbility::Manager() const {
  return manager_.Get();
}

bool MotionAbility::ButtonWentDown(std::string_view button) const {
  const engine::World& world = GetWorld();
  // The session's setting picks one device, with no fallback to the other; a missing service reads
  // as not pressed.
  if (GameManager::Instance().MobileController) {
    const auto* joystick = world.Service<input::Joystick>();
    return joystick && joystick->ButtonWentDown(button);
  }
  const auto* engineInput = world.Service<input::Input>();
  return engineInput && engineInput->ButtonWentDown(button);
}

}  // namespace game

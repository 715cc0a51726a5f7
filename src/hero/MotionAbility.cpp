#include "hero/MotionAbility.h"

#include "hero/HeroMotionManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace game {

namespace {
int nextAbilityCode = 1;  // 0 stands for "no ability"
}

void MotionAbility::OnCreate() {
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

}  // namespace game

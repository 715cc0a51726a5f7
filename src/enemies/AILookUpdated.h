#pragma once

#include "enemies/TargetLook.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/weapons/Launcher.h"

namespace game {

// A turret: turns towards the nearest target (TargetLook) and, every frame it points within
// about 25.8 degrees of it, pulls the trigger of the launcher on its object, which fires at its
// own rate and within its own ammunition.
class AILookUpdated final : public TargetLook {
 public:
  static constexpr float kAimCosine = 0.9f;  // fires only above it

  engine::Ref<weapons::Launcher> weapon;  // the launcher on this object, from the first frame

  void OnFirstFrame() override;

  ENGINE_DESCRIBE(AILookUpdated) {
    ENGINE_BASE(TargetLook);
    ENGINE_FIELD(weapon);
  }

 protected:
  void WhileTracking(const engine::SceneObject& tracked) override;
};

}  // namespace game

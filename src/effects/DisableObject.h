#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Routine.h"

namespace game {

// Deactivates its object `time` seconds of game time after its first frame, once in its life:
// activating the object again, or losing the countdown to an earlier deactivation, starts none.
class DisableObject : public engine::Behaviour {
 public:
  float time = 1.0f;  // s

  void OnFirstFrame() override;

  ENGINE_DESCRIBE(DisableObject) { ENGINE_FIELD(time).NotNegative(); }

 private:
  engine::Routine DisableLater();
};

}  // namespace game

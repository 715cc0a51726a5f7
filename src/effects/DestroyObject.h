#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Routine.h"

namespace game {

// Destroys its object, children and all, `time` seconds of game time after its first frame.
class DestroyObject : public engine::Behaviour {
 public:
  float time = 1.0f;  // s

  void OnFirstFrame() override;

  ENGINE_DESCRIBE(DestroyObject) { ENGINE_FIELD(time).NotNegative(); }

 private:
  engine::Routine DestroyLater();
};

}  // namespace game

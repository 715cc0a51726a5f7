#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace game {

// An endless spin of a displayed gun model about its local vertical axis; each enabling starts
// the spin afresh from where the model stands, in place of the last one.
class GunRotation : public engine::Behaviour {
 public:
  float speed = 0.0f;  // degrees per second, given by the scene

  void OnEnabled() override;

  ENGINE_DESCRIBE(GunRotation) { ENGINE_FIELD(speed).Positive(); }
};

}  // namespace game

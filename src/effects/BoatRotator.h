#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace game {

// Spins its object about its local x axis without end, from its first frame.
class BoatRotator : public engine::Behaviour {
 public:
  float speed = 50.0f;  // degrees per second

  void OnFirstFrame() override;

  ENGINE_DESCRIBE(BoatRotator) { ENGINE_FIELD(speed); }
};

}  // namespace game

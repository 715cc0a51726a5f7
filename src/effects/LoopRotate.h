#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace game {

// Spins its object without end, from its first frame, at one of four fixed speeds.
class LoopRotate : public engine::Behaviour {
 public:
  enum class speedType { normal = 0, medium = 1, hard = 2, xRotate = 3 };
  ENGINE_ENUM_NAMES(speedType, "normal", "medium", "hard", "xRotate");

  speedType movement = speedType::normal;

  void OnFirstFrame() override;

  ENGINE_DESCRIBE(LoopRotate) { ENGINE_FIELD(movement); }
};

}  // namespace game

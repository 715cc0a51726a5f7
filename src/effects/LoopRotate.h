#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

// Spins its object without end, from its first frame, at one of four fixed speeds.
class LoopRotate : public engine::Behaviour {
 public:
  enum class speedType { normal = 0, medium = 1, hard = 2, xRotate = 3 };

  speedType movement = speedType::normal;

  void OnFirstFrame() override;
};

}  // namespace game

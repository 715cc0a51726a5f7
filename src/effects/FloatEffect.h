#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

// Bobs its object back and forth along one local axis, without end, from its first frame.
class FloatEffect : public engine::Behaviour {
 public:
  enum class moveType { xMove = 0, yMove = 1, zMove = 2 };

  moveType movement = moveType::xMove;  // the axis
  float time = 1.0f;                    // s for one stroke

  void OnFirstFrame() override;
};

}  // namespace game

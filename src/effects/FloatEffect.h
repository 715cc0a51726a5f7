#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace game {

// Bobs its object back and forth along one local axis, without end, from its first frame.
class FloatEffect : public engine::Behaviour {
 public:
  enum class moveType { xMove = 0, yMove = 1, zMove = 2 };
  ENGINE_ENUM_NAMES(moveType, "xMove", "yMove", "zMove");

  moveType movement = moveType::xMove;  // the axis
  float time = 1.0f;                    // s for one stroke

  void OnFirstFrame() override;

  ENGINE_DESCRIBE(FloatEffect) {
    ENGINE_FIELD(movement);
    ENGINE_FIELD(time).Positive();
  }
};

}  // namespace game

#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace game {

// An escort boat: keeps to the hero (Game_Controller.Static.Player) at `offset` in world axes,
// not turned with the hero, closing in at up to 16 units per second of scaled game time, and
// always faces the hero. It moves after every per-frame step, once the hero has moved.
class AIBoat : public engine::Behaviour {
 public:
  static constexpr float kSpeed = 16.0f;  // units/s

  glm::vec3 offset{0.0f};  // units, from the hero

  void OnAfterFrame() override;

  ENGINE_DESCRIBE(AIBoat) { ENGINE_FIELD(offset).InWorld(); }
};

}  // namespace game

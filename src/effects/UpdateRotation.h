#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

// Keeps its object upright: every frame it keeps the heading and drops any tilt and roll.
class UpdateRotation : public engine::Behaviour {
 public:
  void OnFrame() override;
};

}  // namespace game

#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

// Placed in each level scene: puts the per-level session fields back to their start values when
// the scene's objects are created. The run-wide fields (mode, rate counter, play begun, the tag
// scaler's guard) are left as they are.
class ResetVariables : public engine::Behaviour {
 public:
  void OnCreate() override;
};

}  // namespace game

#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

// Tilts its object by 5 degrees and spins it three turns every 0.8 s about the vertical axis,
// without end, from its first frame.
class Rotation : public engine::Behaviour {
 public:
  void OnFirstFrame() override;
};

}  // namespace game

#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// A camera that drifts sideways while it keeps looking at a target.
class LookAt : public engine::Behaviour {
 public:
  engine::ObjectRef target;
  float speed = 0.0f;  // sideways drift, units per second along its own right axis

  void OnFrame() override;

  ENGINE_DESCRIBE(LookAt) {
    ENGINE_FIELD(target);
    ENGINE_FIELD(speed);
  }
};

}  // namespace game

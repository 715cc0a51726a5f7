#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// A camera that trails a target and looks at it. It heads for the target's position plus
// `offset`, turned with the target's heading (so a negative z keeps it behind however the target
// turns), closing the gap smoothly on scaled time, after every per-frame step has moved the
// target. A target that is gone (a destroyed hero) leaves the camera where it is.
class FollowCamera : public engine::Behaviour {
 public:
  engine::ObjectRef target;
  glm::vec3 offset{0.0f, 3.0f, -6.0f};  // in the target's heading: x right, y up, z ahead
  float smoothTime = 0.25f;  // s of scaled time to close about two thirds of the gap; 0 snaps

  void OnAfterFrame() override;

  ENGINE_DESCRIBE(FollowCamera) {
    ENGINE_FIELD(target);
    ENGINE_FIELD(offset);
    ENGINE_FIELD(smoothTime);
  }
};

}  // namespace game

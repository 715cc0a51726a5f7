#pragma once

#include "platform/engine/Describe.h"
#include "platform/physics/Collider.h"

namespace physics {

// A capsule `height` long end to end (caps included) with `radius`, lying along `direction`.
// A height below twice the radius gives a ball.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  Axis direction = Axis::Y;

  ShapeSpec Spec() const override;

  ENGINE_DESCRIBE(CapsuleCollider) {
    ENGINE_BASE(Collider);
    ENGINE_FIELD(radius).Positive();
    ENGINE_FIELD(height).NotNegative();
    ENGINE_FIELD(direction);
  }
};

}  // namespace physics

#pragma once

#include "platform/engine/Describe.h"
#include "platform/physics/Collider.h"

namespace physics {

// A ball of `radius` around `center`; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ShapeSpec Spec() const override;

  ENGINE_DESCRIBE(SphereCollider) {
    ENGINE_BASE(Collider);
    ENGINE_FIELD(radius).Positive();
  }
};

}  // namespace physics

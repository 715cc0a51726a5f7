#pragma once

#include "platform/engine/Describe.h"
#include "platform/physics/Collider.h"

namespace physics {

// A box with full edge lengths `size`, centred on `center`.
class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};

  ShapeSpec Spec() const override;

  ENGINE_DESCRIBE(BoxCollider) {
    ENGINE_BASE(Collider);
    ENGINE_FIELD(size).Within(0.0, 2.0 * engine::kWorldExtent);
  }
};

}  // namespace physics

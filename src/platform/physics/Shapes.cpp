/*
 * Registers the box, sphere and capsule colliders with the engine, and describes each one's
 * current dimensions as a ShapeSpec.
 */
#include "platform/engine/RegisteredTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace physics {

ENGINE_REGISTER(BoxCollider);
ENGINE_REGISTER(SphereCollider);
ENGINE_REGISTER(CapsuleCollider);

ShapeSpec BoxCollider::Spec() const {
  ShapeSpec spec = BaseSpec(ShapeKind::Box);
  spec.size = size;
  return spec;
}

ShapeSpec SphereCollider::Spec() const {
  ShapeSpec spec = BaseSpec(ShapeKind::Sphere);
  spec.radius = radius;
  return spec;
}

ShapeSpec CapsuleCollider::Spec() const {
  // The base supplies the part common to every kind; only the fields a capsule needs are added
  // here.
  ShapeSpec spec = BaseSpec(ShapeKind::Capsule);
  spec.radius = radius;
  spec.height = height;
  spec.direction = direction;
  return spec;
}

}  // namespace physics

/*
 * Tells the scene-file registry the names and fields of the three collider shapes and of Body, so
 * scene data can create them and fill them in.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace physics {

namespace {

// Adds the type with the two fields it inherits from Collider and returns the builder, so the
// caller can chain on the fields of its own shape.
template <class T>
engine::TypeBuilder<T> AddCollider(engine::TypeRegistry& registry, std::string name) {
  auto builder = registry.Add<T>(std::move(name));
  builder.Field("isTrigger", &T::isTrigger).Field("center", &T::center);
  return builder;
}

}  // namespace

void RegisterPhysicsTypes(engine::TypeRegistry& registry) {
  AddCollider<BoxCollider>(registry, "BoxCollider").Field("size", &BoxCollider::size);
  AddCollider<SphereCollider>(registry, "SphereCollider").Field("radius", &SphereCollider::radius);
  // The direction names stand in the order of the Axis enumerators.
  AddCollider<CapsuleCollider>(registry, "CapsuleCollider")
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction, {"X", "Y", "Z"});
  registry.Add<Body>("Body")
      .Field("mass", &Body::mass)
      .Field("useGravity", &Body::useGravity)
      .Field("isKinematic", &Body::isKinematic)
      .Field("freezeRotation", &Body::freezeRotation);
}

}  // namespace physics

/*
 * Ties a collider to its world's physics while enabled, finds the body it moves with and fills in
 * the part of the shape description that the shapes share.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

Body* Collider::AttachedBody() const {
  // Starts at the collider's own object and climbs, so the nearest body wins; a disabled one is
  // passed over for one higher up.
  for (const engine::SceneObject* o = &Object(); o; o = o->Parent()) {
    for (const auto& b : o->Behaviours()) {
      auto* body = dynamic_cast<Body*>(b.get());
      if (body && body->Enabled()) return body;
    }
  }
  return nullptr;
}

void Collider::OnEnabled() {
  if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) physics->Register(*this);
}

void Collider::OnDisabled() {
  if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) physics->Unregister(*this);
}

ShapeSpec Collider::BaseSpec(ShapeKind kind) const {
  ShapeSpec spec;
  spec.kind = kind;
  spec.center = center;
  spec.trigger = isTrigger;
  return spec;
}

}  // namespace physics

/*
 * Gathers pushes on a body between physics steps: Force and Acceleration add up in force_ until
 * TakeForce empties it, while Impulse and VelocityChange alter velocity_ at once. Enabling
 * registers the body with its world's physics, if there is one, and disabling takes it out.
 */
#include "platform/physics/Body.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace physics {

ENGINE_REGISTER(Body);

void Body::AddForce(glm::vec3 force, ForceMode mode) {
  // Floored at kMinMass because Impulse divides by it.
  const float safeMass = std::max(mass, PhysicsWorld::kMinMass);
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      // Kept as a force: 3 m/s^2 on a 2 kg body adds 6 N.
      force_ += force * safeMass;
      break;
    case ForceMode::Impulse:
      velocity_ += force / safeMass;
      break;
    case ForceMode::VelocityChange:
      velocity_ += force;
      break;
  }
}

void Body::AddExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier,
                             ForceMode mode) {
  const glm::vec3 position = GetTransform().Position();
  const float distance = glm::distance(position, centre);
  if (radius > 0.0f && distance > radius) return;
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // The lowered centre bends the direction alone; falloff uses the true centre, so at distance 4
  // of radius 10 the push keeps 0.6 of its strength.
  glm::vec3 away = position - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
  const float length = glm::length(away);
  away = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(away * (force * falloff), mode);
}

void Body::OnEnabled() {
  if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) physics->Register(*this);
}

void Body::OnDisabled() {
  if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) physics->Unregister(*this);
}

glm::vec3 Body::TakeForce() {
  return std::exchange(force_, glm::vec3(0.0f));
}

}  // namespace physics

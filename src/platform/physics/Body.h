#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace physics {

// How AddForce treats its vector.
enum class ForceMode {
  Force,           // N, spread over the next physics step (mass matters)
  Acceleration,    // m/s^2 over the next physics step (mass ignored)
  Impulse,         // N s, at once (mass matters)
  VelocityChange,  // m/s, at once (mass ignored)
};

// A moving body for the colliders on its object and below it. A dynamic body is moved by the
// physics step and writes its pose back to the object; a kinematic one follows its object and
// pushes dynamic bodies out of the way. Velocities and forces may be set at any time: they are
// handed to the simulation at the next physics step.
class Body : public engine::Behaviour {
 public:
  float mass = 1.0f;  // kg; must be above 0
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;  // collisions never turn it (an upright hero)

  glm::vec3 Velocity() const { return velocity_; }
  void SetVelocity(glm::vec3 velocity) { velocity_ = velocity; }
  glm::vec3 AngularVelocity() const { return angularVelocity_; }  // rad/s, world axes
  void SetAngularVelocity(glm::vec3 velocity) { angularVelocity_ = velocity; }

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // A push away from `centre`, fading linearly to nothing at `radius` (a radius of 0 pushes with
  // full strength at any distance). The push comes from `upwardsModifier` below the centre, which
  // throws things upwards. Distance is measured to the body's position.
  void AddExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void OnEnabled() override;
  void OnDisabled() override;

  // Used by the physics world: the force gathered since the last step, then cleared.
  glm::vec3 TakeForce();

  ENGINE_DESCRIBE(Body) {
    ENGINE_FIELD(mass).Positive();
    ENGINE_FIELD(useGravity);
    ENGINE_FIELD(isKinematic);
    ENGINE_FIELD(freezeRotation);
  }

 private:
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  glm::vec3 force_{0.0f};
};

}  // namespace physics

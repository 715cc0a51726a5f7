#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace nav {

// A navigation-mesh agent: it plans a path to its destination and moves its object along it at
// up to `speed`, coming to rest `stoppingDistance` short of it. A disabled agent neither moves nor
// plans. Distances in world units, times in seconds of scaled game time.
class NavAgent : public engine::Behaviour {
 public:
  float speed = 3.5f;             // units/s
  float acceleration = 8.0f;      // units/s²
  float angularSpeed = 120.0f;    // degrees/s the object turns towards its heading
  float stoppingDistance = 0.0f;  // units short of the destination where it stops
  float radius = 0.5f;            // units
  float height = 2.0f;            // units

  // Sends the agent towards `target`; a point off the mesh is taken to its nearest reachable one.
  void SetDestination(glm::vec3 target);
  glm::vec3 Destination() const { return destination_; }
  // Along the planned path to the destination; 0 with no destination.
  float RemainingDistance() const;
  // The path to the last destination is still being planned.
  bool PathPending() const { return pathPending_; }
  glm::vec3 Velocity() const { return velocity_; }
  // Overrides the agent's velocity for this frame; zero holds it where it stands.
  void SetVelocity(glm::vec3 velocity);

  void OnFrame() override;

  ENGINE_DESCRIBE(NavAgent) {
    ENGINE_FIELD(speed);
    ENGINE_FIELD(acceleration);
    ENGINE_FIELD(angularSpeed);
    ENGINE_FIELD(stoppingDistance);
    ENGINE_FIELD(radius);
    ENGINE_FIELD(height);
  }

 private:
  glm::vec3 destination_{0.0f};
  glm::vec3 velocity_{0.0f};
  bool hasDestination_ = false;
  bool pathPending_ = false;
  bool velocityHeld_ = false;
};

}  // namespace nav

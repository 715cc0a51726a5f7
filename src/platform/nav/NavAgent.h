#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace nav {

class NavMesh;

// A navigation-mesh agent: it plans a path to its destination and moves its object along it at
// up to `speed`, coming to rest `stoppingDistance` short of it. A disabled agent neither moves nor
// plans. Distances in world units, times in seconds of scaled game time.
//
// The world's NavMesh kit moves it, after the per-frame hooks, so a destination or a velocity set
// in a per-frame hook counts in that same frame. The object keeps the height it stood above the
// mesh when the agent joined. With no mesh in the world (no static colliders at all) the agent
// heads straight for its destination on the plane it stands on.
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
  // Along the planned path to the destination (or to the nearest reachable point, for one out of
  // reach); 0 with no destination. Across the plane while no path is planned yet.
  float RemainingDistance() const;
  // The path to the last destination is still being planned.
  bool PathPending() const;
  glm::vec3 Velocity() const { return velocity_; }
  // Overrides the agent's velocity for this frame; zero holds it where it stands.
  void SetVelocity(glm::vec3 velocity);

  void OnEnabled() override;
  void OnDisabled() override;

  ENGINE_DESCRIBE(NavAgent) {
    ENGINE_FIELD(speed).NotNegative();
    ENGINE_FIELD(acceleration).NotNegative();
    ENGINE_FIELD(angularSpeed).NotNegative();
    ENGINE_FIELD(stoppingDistance).NotNegative();
    ENGINE_FIELD(radius).NotNegative();
    ENGINE_FIELD(height).NotNegative();
  }

 private:
  friend class NavMesh;

  // The agent's place in its kit; a copy of the agent has none until it is enabled itself.
  struct Membership {
    int index = -1;
    Membership() = default;
    Membership(const Membership& /*other*/) {}
    Membership& operator=(const Membership& /*other*/) { return *this; }
  };

  // Logs a misuse the first time only: an agent in trouble stays there frame after frame.
  void ReportOnce(const std::string& what);
  // Across the plane the agent stands on.
  float PlanarDistanceTo(glm::vec3 point) const;

  glm::vec3 destination_{0.0f};
  glm::vec3 velocity_{0.0f};
  glm::vec3 heldVelocity_{0.0f};
  bool hasDestination_ = false;
  bool velocityHeld_ = false;
  bool reported_ = false;
  Membership membership_;
};

}  // namespace nav

/*
 * Keeps what an agent has been asked to do and leaves the moving to the world's NavMesh, which
 * reads these fields when its phase runs. Enabling joins that kit and disabling leaves it;
 * questions about the path go to it only while the agent holds an index there.
 */
#include "platform/nav/NavAgent.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMesh.h"

namespace nav {

ENGINE_REGISTER(NavAgent);

namespace {

bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void NavAgent::SetDestination(glm::vec3 target) {
  // NaN equals nothing, itself included, so a stored one would look like a new destination to the
  // kit every frame. The earlier destination stays in force.
  if (!Finite(target)) {
    ReportOnce("was sent to a destination that is not a point");
    return;
  }
  destination_ = target;
  hasDestination_ = true;
}

float NavAgent::RemainingDistance() const {
  if (!hasDestination_) return 0.0f;
  // The kit looks up its member by this index unchecked, so an agent outside it must take the
  // planar distance.
  if (const NavMesh* mesh = GetWorld().Service<NavMesh>(); mesh && membership_.index >= 0) {
    return mesh->RemainingDistance(*this);
  }
  return PlanarDistanceTo(destination_);
}

bool NavAgent::PathPending() const {
  const NavMesh* mesh = GetWorld().Service<NavMesh>();
  return mesh && membership_.index >= 0 && mesh->PathPending(*this);
}

void NavAgent::SetVelocity(glm::vec3 velocity) {
  if (!Finite(velocity)) {
    ReportOnce("was given a velocity that is not a vector");
    return;
  }
  heldVelocity_ = velocity;
  velocityHeld_ = true;
}

void NavAgent::OnEnabled() {
  NavMesh::Of(GetWorld()).Join(*this);
}

void NavAgent::OnDisabled() {
  // Service rather than Of: leaving must not make a kit.
  if (NavMesh* mesh = GetWorld().Service<NavMesh>()) mesh->Leave(*this);
  velocity_ = glm::vec3(0.0f);
  velocityHeld_ = false;
}

void NavAgent::ReportOnce(const std::string& what) {
  if (reported_) return;
  reported_ = true;
  GetWorld().LogError("navigation agent '" + Object().Name() + "' " + what);
}

float NavAgent::PlanarDistanceTo(glm::vec3 point) const {
  glm::vec3 to = point - GetTransform().Position();
  to.y = 0.0f;
  return glm::length(to);
}

}  // namespace nav

#include "platform/nav/NavAgent.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace nav {

ENGINE_REGISTER(NavAgent);

void NavAgent::SetDestination(glm::vec3 target) {
  destination_ = target;
  hasDestination_ = true;
}

float NavAgent::RemainingDistance() const {
  if (!hasDestination_) return 0.0f;
  return glm::distance(GetTransform().Position(), destination_);
}

void NavAgent::SetVelocity(glm::vec3 velocity) {
  velocity_ = velocity;
  velocityHeld_ = true;
}

// Straight towards the destination until the navigation mesh plans the way.
void NavAgent::OnFrame() {
  const float dt = GetWorld().Time().delta;
  if (velocityHeld_) {
    velocityHeld_ = false;
    GetTransform().SetPosition(GetTransform().Position() + velocity_ * dt);
    return;
  }
  const float left = RemainingDistance() - stoppingDistance;
  if (!hasDestination_ || left <= 0.0f || dt <= 0.0f) {
    velocity_ = glm::vec3(0.0f);
    return;
  }
  const glm::vec3 heading = glm::normalize(destination_ - GetTransform().Position());
  const float step = std::min(speed * dt, left);
  velocity_ = heading * speed;
  GetTransform().SetPosition(GetTransform().Position() + heading * step);
}

}  // namespace nav

/*
 * Adds firing to TargetLook's turning: WhileTracking compares the facing with the direction to the
 * target and shoots when they are close enough.
 */
#include "enemies/AILookUpdated.h"

#include <glm/geometric.hpp>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"

namespace game {

ENGINE_REGISTER(AILookUpdated);

void AILookUpdated::OnFirstFrame() {
  weapon = Object().Get<weapons::Launcher>();
}

void AILookUpdated::WhileTracking(const engine::SceneObject& tracked) {
  const glm::vec3 way = tracked.GetTransform().Position() - GetTransform().Position();
  // Standing on the target there is no direction to aim along.
  if (glm::dot(way, way) < 1e-12f) return;
  weapons::Launcher* launcher = weapon.Get();
  // The dot product of two unit vectors is the cosine of their angle: 20 degrees off gives 0.94
  // and fires, 30 degrees gives 0.87 and does not.
  if (launcher && glm::dot(glm::normalize(way), GetTransform().Forward()) > kAimCosine) {
    launcher->Shoot();
  }
}

}  // namespace game

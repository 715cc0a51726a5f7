/*
 * While the hero flies, checks his ground-plane distance from the centre each frame and, past the
 * radius, yaws the camera homeward by a step limited by the frame time.
 */
#include "hero/FlightEdge.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/GameManager.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(FlightEdge);

void FlightEdge::OnFrame() {
  const engine::SceneObject* hero = player.Get();
  OrbitCamera* view = camera.Get();
  if (!hero || !view || !GameManager::Instance().isFly) return;
  const glm::vec3 at = hero->GetTransform().Position();
  const glm::vec2 home(centre.x - at.x, centre.z - at.z);
  if (glm::length(home) <= radius) return;
  // Yaw as the camera counts it: 0 along +z, growing towards +x.
  const float homeYaw = glm::degrees(std::atan2(home.x, home.y));
  // The remainder picks the shorter way round: home at 170 and camera at -170 differ by 340, which
  // becomes -20.
  const float off = std::remainder(homeYaw - view->GetH(), 360.0f);
  const float step = turnRate * GetWorld().Time().delta;
  view->TurnBy(std::clamp(off, -step, step));
}

}  // namespace game

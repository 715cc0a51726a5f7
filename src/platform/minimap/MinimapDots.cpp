/*
 * Projects the followed object and the enemies onto the ground plane, then scales their offsets
 * into map units, keeping directions unturned by the followed object's heading.
 */
#include "platform/minimap/MinimapDots.h"

#include <glm/geometric.hpp>

#include "platform/engine/SceneObject.h"

namespace minimap {
namespace {

bool Shown(const engine::SceneObject& object) {
  return object.ActiveInHierarchy() && !object.PendingDestroy();
}

glm::vec2 TopDown(const engine::SceneObject& object) {
  glm::vec3 p = object.GetTransform().Position();
  return {p.x, p.z};
}

}  // namespace

std::vector<Dot> ListDots(const engine::World& world, const Minimap& map) {
  const engine::SceneObject* followed = map.target.Get();
  if (!followed || !Shown(*followed)) return {};
  std::vector<Dot> dots{{Dot::Kind::Followed, glm::vec2(0.0f)}};
  // A range of zero or less would put every enemy at an infinite scale: none is drawn.
  if (map.range <= 0.0f) return dots;
  glm::vec2 centre = TopDown(*followed);
  world.ForEachWithTag("Enemy", [&](const engine::SceneObject& enemy) {
    // The followed object may itself carry the tag; it already has its dot.
    if (&enemy == followed || !Shown(enemy)) return;
    const glm::vec2 offset = TopDown(enemy) - centre;
    const float distance = glm::length(offset);
    if (distance <= map.range) {
      dots.push_back({Dot::Kind::Enemy, offset / map.range * map.radius});
    } else {
      // Distance exceeds a positive range here, so the division is never by zero. With range 60
      // and radius 1, offset (0, 120) gives (0, 1).
      dots.push_back({Dot::Kind::Beyond, offset / distance * map.radius});
    }
  });
  return dots;
}

}  // namespace minimap

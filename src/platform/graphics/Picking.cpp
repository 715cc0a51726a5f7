/*
 * Finds how far along a world ray an object's nearest enabled renderer box is hit, by testing each
 * box in the object's own space.
 */
#include "platform/graphics/Picking.h"

#include <glm/mat4x4.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/graphics/Renderer.h"

namespace graphics {

std::optional<float> PickDistance(const Ray& ray, const engine::SceneObject& object) {
  // Into the object's own space without normalising, so distances along the ray stay the same.
  const glm::mat4 toLocal = glm::inverse(object.GetTransform().LocalToWorld());
  // The w of 1 lets translation move the origin, the w of 0 keeps it off the direction. At scale 2
  // a unit direction becomes 0.5 long, so 4 world units span 2 local ones and 2 / 0.5 gives 4
  // again.
  const Ray local{glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)),
                  glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f))};
  std::optional<float> nearest;
  for (const auto& behaviour : object.Behaviours()) {
    const auto* renderer = dynamic_cast<const Renderer*>(behaviour.get());
    if (!renderer || !renderer->Enabled()) continue;
    const std::optional<float> hit = HitDistance(local, renderer->LocalBounds());
    if (hit && (!nearest || *hit < *nearest)) nearest = hit;
  }
  return nearest;
}

}  // namespace graphics

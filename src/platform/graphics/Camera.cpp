/*
 * Finds the main camera, notes the frame in which a camera came on, and turns a window pixel into
 * a world-space ray through a perspective view.
 */
#include "platform/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"

namespace graphics {

ENGINE_REGISTER(Camera);

Camera* Camera::Main(const engine::World& world) {
  for (Camera* camera : world.FindBehaviours<Camera>()) {
    if (camera->main && camera->Enabled()) return camera;
  }
  return nullptr;
}

void Camera::OnEnabled() {
  enabledInFrame_ = GetWorld().Time().frame;
}

Ray Camera::PointerRay(glm::vec2 pixel, glm::vec2 screenSize) const {
  // At least one pixel, so an empty window cannot cause a division by zero.
  const float width = std::max(screenSize.x, 1.0f);
  const float height = std::max(screenSize.y, 1.0f);
  const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float halfWidth = halfHeight * width / height;
  // At 60 degrees and 800 by 600, the top right corner (800, 0) gives about (0.77, 0.577).
  const float x = (2.0f * pixel.x / width - 1.0f) * halfWidth;
  const float y = (1.0f - 2.0f * pixel.y / height) * halfHeight;
  const engine::Transform& transform = GetTransform();
  return {transform.Position(), glm::normalize(transform.TransformDirection({x, y, 1.0f}))};
}

}  // namespace graphics

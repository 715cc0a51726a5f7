/*
 * Builds the view and projection matrices from a camera's transform and field of view.
 */
#include "render/CameraView.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Transform.h"

namespace render {

CameraView ViewThrough(const graphics::Camera& camera, float aspect) {
  const engine::Transform& transform = camera.GetTransform();
  CameraView out;
  out.eye = transform.Position();
  // The transform's scale is left out, so a scaled object does not distort the view.
  const glm::mat4 pose =
      glm::translate(glm::mat4(1.0f), out.eye) * glm::mat4_cast(transform.Rotation());
  out.view = glm::inverse(pose);
  // An angle of 0 or an aspect of 0 would divide by zero in the projection.
  const float fieldOfView = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  out.projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), std::max(aspect, 1e-3f),
                                         CameraView::kNear, CameraView::kFar);
  return out;
}

}  // namespace render

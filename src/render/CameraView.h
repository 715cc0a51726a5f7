#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/Camera.h"

namespace render {

// The matrices one camera draws with. The game's axes are left-handed (y up, z forward, x right):
// the view looks along the camera's forward axis, with x to the right of the picture and y up,
// as Camera::PointerRay aims.
struct CameraView {
  static constexpr float kNear = 0.1f;    // m
  static constexpr float kFar = 1000.0f;  // m

  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 eye{0.0f};

  glm::mat4 ViewProjection() const { return projection * view; }
};

// `aspect` is the picture's width over its height.
CameraView ViewThrough(const graphics::Camera& camera, float aspect);

}  // namespace render

#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/graphics/Camera.h"

namespace game {

// Widens the field of view of the camera on its object slowly up to a target; never narrows it.
class FOV : public engine::Behaviour {
 public:
  float _fov = 60.0f;                 // target field of view, degrees
  float speed = 2.0f;                 // degrees per second
  engine::Ref<graphics::Camera> cam;  // found on its object each time it is enabled

  void OnEnabled() override;
  void OnFrame() override;

  ENGINE_DESCRIBE(FOV) {
    ENGINE_FIELD(_fov).Within(graphics::Camera::kMinFieldOfView, graphics::Camera::kMaxFieldOfView);
    ENGINE_FIELD(speed).NotNegative();
    ENGINE_FIELD(cam);
  }
};

}  // namespace game

#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/graphics/Ray.h"

namespace engine {
class World;
}

namespace graphics {

// A view into the scene from its object's position, looking along the object's forward axis.
class Camera : public engine::Behaviour {
 public:
  // Degrees: the views a projection can make.
  static constexpr float kMinFieldOfView = 1.0f;
  static constexpr float kMaxFieldOfView = 179.0f;

  float fieldOfView = 60.0f;  // degrees, vertical
  bool main = false;          // the scene's main camera (the play view and the pointer's view)
  float depth = 0.0f;         // of the enabled cameras, one of the highest depth is drawn through

  // The first enabled camera marked main on an active object, in creation order; nullptr when
  // there is none.
  static Camera* Main(const engine::World& world);

  void OnEnabled() override;
  // The world's frame in which it was last switched on (or its object came on).
  uint64_t EnabledInFrame() const { return enabledInFrame_; }

  // The ray from the camera through a window pixel (origin top left, y down) of a window of
  // `screenSize` pixels.
  Ray PointerRay(glm::vec2 pixel, glm::vec2 screenSize) const;

  ENGINE_DESCRIBE(Camera) {
    ENGINE_FIELD(fieldOfView).Within(kMinFieldOfView, kMaxFieldOfView);
    ENGINE_FIELD(main);
    ENGINE_FIELD(depth);
  }

 private:
  uint64_t enabledInFrame_ = 0;
};

}  // namespace graphics

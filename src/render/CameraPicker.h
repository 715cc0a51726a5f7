#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/graphics/Camera.h"

namespace engine {
class World;
}

namespace render {

// Chooses the camera a frame is drawn through. A scene makes a camera current by enabling it (a
// cut to a close-up camera): of the enabled cameras on active objects, the one enabled most
// recently wins; among those that appeared together (a scene load) the main camera comes first,
// then creation order. Asked once per drawn frame.
class CameraPicker {
 public:
  // nullptr when no camera is enabled.
  graphics::Camera* Pick(const engine::World& world);

 private:
  struct Seen {
    engine::Ref<graphics::Camera> camera;
    uint64_t since = 0;  // the pick at which it was first seen enabled
  };

  std::vector<Seen> enabled_;
  uint64_t picks_ = 0;
};

}  // namespace render

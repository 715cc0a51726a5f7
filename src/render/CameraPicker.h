#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/graphics/Camera.h"

namespace engine {
class World;
}

namespace render {

// Chooses the camera a frame is drawn through. A cut-scene camera of a higher depth wins over the
// play cameras for as long as it is enabled. Among cameras of one depth a scene makes a camera
// current by enabling it (a cut to a close-up camera): the one enabled most recently wins; among
// those that appeared together (a scene load) the main camera comes first, then creation order.
// Asked once per drawn frame.
class CameraPicker {
 public:
  // nullptr when no camera is enabled.
  graphics::Camera* Pick(const engine::World& world);

 private:
  struct Seen {
    engine::Ref<graphics::Camera> camera;
    uint64_t since = 0;  // the pick at which it was first seen enabled
  };

  // Whether `a` is drawn through rather than `b`.
  static bool Before(const Seen& a, const Seen& b);

  std::vector<Seen> enabled_;
  uint64_t picks_ = 0;
};

}  // namespace render

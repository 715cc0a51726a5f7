#pragma once

#include "platform/graphics/Camera.h"

namespace engine {
class World;
}

namespace render {

// The camera a frame is drawn through, or nullptr when none is enabled. A cut-scene camera of a
// higher depth wins over the play cameras for as long as it is enabled. Among cameras of one
// depth a scene makes a camera current by enabling it (a cut to a close-up camera): the one
// enabled in the latest frame wins; among those enabled in one frame (a scene load) the main
// camera comes first, then creation order. However seldom it is asked, the answer is the same.
graphics::Camera* PickCamera(const engine::World& world);

}  // namespace render

#pragma once

#include <optional>

#include "platform/graphics/Ray.h"

namespace engine {
class SceneObject;
}

namespace graphics {

// Distance along a world-space ray to where it meets the box that a renderer on the object
// (its own, not its children's) fills, the nearest of them; none when it misses them all or the
// object has no renderer. What the pointer is over, read from what is drawn.
std::optional<float> PickDistance(const Ray& ray, const engine::SceneObject& object);

}  // namespace graphics

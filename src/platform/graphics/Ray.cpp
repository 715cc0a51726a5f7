#include "platform/graphics/Ray.h"

#include <algorithm>
#include <limits>

namespace graphics {

std::optional<float> HitDistance(const Ray& ray, const Bounds& bounds) {
  // Slab test: the ray is inside the box where it is inside all three pairs of planes.
  float enter = 0.0f;
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float origin = ray.origin[axis];
    const float direction = ray.direction[axis];
    if (direction == 0.0f) {
      if (origin < bounds.min[axis] || origin > bounds.max[axis]) return std::nullopt;
      continue;
    }
    float near = (bounds.min[axis] - origin) / direction;
    float far = (bounds.max[axis] - origin) / direction;
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return std::nullopt;
  }
  return enter;
}

}  // namespace graphics

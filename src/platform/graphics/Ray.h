#pragma once

#include <optional>

#include <glm/vec3.hpp>

namespace graphics {

// A half-line: origin plus a unit direction.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// An axis-aligned box, in whatever space the caller works in.
struct Bounds {
  glm::vec3 min{-0.5f};
  glm::vec3 max{0.5f};
};

// Distance along the ray to where it enters the box (0 when it starts inside), or none.
std::optional<float> HitDistance(const Ray& ray, const Bounds& bounds);

}  // namespace graphics

#pragma once

#include <glm/vec3.hpp>

namespace graphics {

// A half-line: origin plus a unit direction.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace graphics

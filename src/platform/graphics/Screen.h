#pragma once

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace graphics {

// The window the pointer is read in: the front end provides it as a service and keeps `size` up
// to date. Without one, the game's 16:9 design size applies.
struct Screen {
  static constexpr glm::vec2 kDesignSize{1920.0f, 1080.0f};

  glm::vec2 size = kDesignSize;  // pixels

  static glm::vec2 SizeIn(const engine::World& world);
};

}  // namespace graphics

/*
 * Answers the window size, falling back to kDesignSize when the world has no Screen service.
 */
#include "platform/graphics/Screen.h"

#include "platform/engine/World.h"

namespace graphics {

glm::vec2 Screen::SizeIn(const engine::World& world) {
  const Screen* screen = world.Service<Screen>();
  return screen ? screen->size : kDesignSize;
}

}  // namespace graphics

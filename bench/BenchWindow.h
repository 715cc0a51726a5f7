#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "desktop/Window.h"

// The game's window as the benchmarks draw into it: `size` pixels, offscreen when there is no
// display, no vsync so frames are not held back. Null when it cannot be opened.
inline std::unique_ptr<app::Window> OpenBenchWindow(glm::ivec2 size) {
  app::WindowSettings settings;
  settings.size = size;
  settings.offscreen = !app::DisplayAvailable();
  settings.vsync = false;
  std::string error;
  return app::Window::Open(settings, error);
}

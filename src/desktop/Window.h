#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SDL2/SDL_video.h>
#include <glm/vec2.hpp>

namespace app {

struct WindowSettings {
  glm::ivec2 size{1280, 720};  // pixels
  bool fullscreen = false;
  bool offscreen = false;  // SDL's offscreen driver: drawn on EGL with no display at all
  bool vsync = true;       // wait for the display's refresh where it has one
};

// The game's SDL window with its OpenGL 3.3 core context, current on this thread for the
// window's life. Resizable; its contents are letterboxed by the renderer. One per process.
class Window {
 public:
  static constexpr const char* kTitle = "Land Air Water";

  // nullptr with `error` saying why when there is no window or no GL 3.3 core context.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Pixels of the framebuffer now.
  glm::ivec2 Size() const;
  uint32_t Id() const { return SDL_GetWindowID(window_); }
  void Swap() { SDL_GL_SwapWindow(window_); }
  // Fills the screen it is on (at the desktop's resolution), or goes back to its window.
  void SetFullscreen(bool fullscreen);

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

// Whether a display server is there to open a window on.
bool DisplayAvailable();

}  // namespace app

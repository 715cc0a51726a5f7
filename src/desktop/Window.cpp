/*
 * Opens the SDL window and its OpenGL context in a fixed order: the context attributes must be set
 * before the window is created, and the swap interval needs a current context. A failure of the
 * subsystems, the window or the context gives a null result and a message built from SDL_GetError.
 * The destructor takes down what was built in reverse order.
 */
#include "desktop/Window.h"

#include <cstdlib>

#include <SDL2/SDL.h>

#include "render/GlDriver.h"

namespace app {

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kWeb = true;
#else
constexpr bool kWeb = false;
#endif

bool Set(const char* name) {
  // A variable set to an empty string counts as unset.
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool DisplayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#else
  // Reads only the environment and connects to nothing, so Open can still fail after a true
  // result.
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
#endif
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  // A driver the user chose by hand wins.
  if (settings.offscreen && !Set("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  // On the web, OpenGL ES 3.0 is WebGL 2.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kWeb ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      kWeb ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The renderer draws straight into the window, depth and all.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Owned from here on, so an early return below runs the destructor, which skips the parts still
  // null and shuts the subsystems down.
  std::unique_ptr<Window> window(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window->window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.size.x, settings.size.y, flags);
  if (!window->window_) {
    error = std::string("the window could not be opened: ") + SDL_GetError();
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    error = std::string(kWeb ? "no WebGL 2 context: " : "no OpenGL 3.3 core context: ") +
            SDL_GetError();
    return nullptr;
  }
  // Where the driver cannot wait for the refresh the frame-rate cap still holds.
  SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
  render::KeepGlDriverLoaded();
  return window;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

void Window::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

glm::ivec2 Window::Size() const {
  int width = 0;
  int height = 0;
  // Asks for framebuffer pixels, which can differ from the window's size in screen units on
  // high-density displays.
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {width, height};
}

}  // namespace app

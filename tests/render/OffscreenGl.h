#pragma once

// A GL 3.3 core context through SDL's offscreen video driver (EGL on Mesa's software renderer):
// no display is needed. Made once per test program. A test that cannot get one fails, saying
// why; it never passes by skipping.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "render/GlDriver.h"

namespace render {

class OffscreenGl {
 public:
  static OffscreenGl& Shared() {
    static OffscreenGl context;
    return context;
  }

  bool Ready() const { return context_ != nullptr; }
  const std::string& Why() const { return why_; }

 private:
  OffscreenGl() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      why_ = std::string("SDL's offscreen video driver did not start: ") + SDL_GetError();
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      why_ = std::string(
                 "no OpenGL 3.3 core context offscreen (is Mesa's EGL driver, "
                 "libegl-mesa0 and libgl1-mesa-dri, installed?): ") +
             SDL_GetError();
      return;
    }
    KeepGlDriverLoaded();
  }
  ~OffscreenGl() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::string why_;
};

}  // namespace render

#define REQUIRE_OFFSCREEN_GL() \
  ASSERT_TRUE(::render::OffscreenGl::Shared().Ready()) << ::render::OffscreenGl::Shared().Why()

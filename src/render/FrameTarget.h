#pragma once

#include <glm/vec2.hpp>

#include "render/GlApi.h"
#include "render/Letterbox.h"
#include "render/PngFile.h"

namespace render {

// The picture a frame is drawn into before it goes to the window: a colour texture with a depth
// buffer, the size of the letterboxed picture. Screenshots read it, so they hold the game's
// picture without the bars. Needs a current GL context for its life.
class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Binds it for drawing, made anew when the size changed. False when the driver refused it.
  bool Begin(glm::ivec2 size);
  glm::ivec2 Size() const { return size_; }
  // Copies the picture into the window's own framebuffer, bars black.
  void Present(const Letterbox& box, glm::ivec2 window) const;
  // The picture as drawn, rows from the top.
  Picture Read() const;

 private:
  void Release();

  glm::ivec2 size_{0};
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
};

}  // namespace render

/*
 * Keeps an off-screen framebuffer that a frame is drawn into. Begin binds it, after which Present
 * blits its colour to the window's framebuffer and Read copies it back into memory. The GL objects
 * are rebuilt when the size changes, and size_ records what they were built for, so Present and
 * Read depend on an earlier Begin. These calls change the framebuffer bindings and do not restore
 * them: Begin leaves this target bound, Present leaves the window's.
 */
#include "render/FrameTarget.h"

#include <algorithm>

#include <glm/common.hpp>

namespace render {

FrameTarget::~FrameTarget() {
  Release();
}

// Zeroing the names makes a second call harmless and tells Begin that there is nothing left to
// reuse.
void FrameTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  size_ = glm::ivec2(0);
}

bool FrameTarget::Begin(glm::ivec2 size) {
  // A size of 0 x 720 becomes 1 x 720, since an attachment with a zero side would leave the
  // framebuffer incomplete.
  size = glm::max(size, glm::ivec2(1));
  if (size != size_ || !framebuffer_) {
    Release();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    size_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void FrameTarget::Present(const Letterbox& box, glm::ivec2 window) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, window.x, window.y);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // GL counts rows from the bottom of the window.
  const int bottom = window.y - box.origin.y - box.size.y;
  // In a window 601 high, a picture 450 high with origin.y 75 gets bottom 76. The blit scales
  // linearly if the box differs from size_.
  glBlitFramebuffer(0, 0, size_.x, size_.y, box.origin.x, bottom, box.origin.x + box.size.x,
                    bottom + box.size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Picture FrameTarget::Read() const {
  Picture picture;
  picture.width = size_.x;
  picture.height = size_.y;
  const size_t row = static_cast<size_t>(size_.x) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(size_.y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Mesa's software renderer was seen to hand back an older picture under load: wait for every
  // draw to land first.
  glFinish();
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  picture.rgba.resize(bottomUp.size());
  // GL returns the lowest row first, so with a height of 3, output row 0 is taken from row 2.
  for (int y = 0; y < size_.y; ++y) {
    const auto from =
        bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(size_.y - 1 - y));
    std::copy(from, from + static_cast<std::ptrdiff_t>(row),
              picture.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  }
  return picture;
}

}  // namespace render

#pragma once

#include "render/GlApi.h"

namespace render {

// Lines on the ground plane (y = 0) a metre apart, every tenth one brighter, out to kReach in
// each direction from the origin; the fog fades them into the sky. Attribute 0 is the position,
// 1 the line's brightness. Needs a current GL context for its life.
class GroundGrid {
 public:
  static constexpr int kReach = 200;  // m

  GroundGrid();
  ~GroundGrid();
  GroundGrid(const GroundGrid&) = delete;
  GroundGrid& operator=(const GroundGrid&) = delete;

  void Draw() const;

 private:
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLsizei vertexCount_ = 0;
};

}  // namespace render

#pragma once

#include <cstdint>
#include <vector>

#include "render/GlApi.h"

namespace render {

// The procedural texture every primitive is drawn with (no image files ship with the game): a
// soft checker whose cells show a material's texture offset scrolling. It repeats, so offsets
// never need wrapping.
class PatternTexture {
 public:
  static constexpr int kSize = 64;  // texels a side
  static constexpr int kCells = 8;  // checker cells a side

  // One brightness per texel, row by row: 255 on light cells, a little darker on the others.
  static std::vector<uint8_t> Texels();

  PatternTexture();  // needs a current GL context for its life
  ~PatternTexture();
  PatternTexture(const PatternTexture&) = delete;
  PatternTexture& operator=(const PatternTexture&) = delete;

  void Bind(GLenum unit) const;

 private:
  GLuint texture_ = 0;
};

}  // namespace render

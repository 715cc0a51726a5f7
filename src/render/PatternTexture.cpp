/*
 * Builds a one-channel checker on the CPU, uploads it with mipmaps as a repeating texture and
 * binds it to the unit a caller asks for.
 */
#include "render/PatternTexture.h"

#include <cstddef>

namespace render {

namespace {

constexpr uint8_t kLight = 255;
constexpr uint8_t kDark = 222;

}  // namespace

std::vector<uint8_t> PatternTexture::Texels() {
  std::vector<uint8_t> texels(static_cast<size_t>(kSize * kSize));
  // 8 texels a cell: (8, 0) is dark, (8, 8) light. An even number of cells a side keeps the
  // checker unbroken where it repeats.
  constexpr int kCell = kSize / kCells;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const bool light = ((x / kCell) + (y / kCell)) % 2 == 0;
      texels[static_cast<size_t>(y * kSize + x)] = light ? kLight : kDark;
    }
  }
  return texels;
}

PatternTexture::PatternTexture() {
  const std::vector<uint8_t> texels = Texels();
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Only red is stored, so a shader has to take the brightness from that channel.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
  // Has to follow the upload, as the smaller levels are computed from it.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
}

PatternTexture::~PatternTexture() {
  glDeleteTextures(1, &texture_);
}

// Leaves `unit` as the active texture unit.
void PatternTexture::Bind(GLenum unit) const {
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace render

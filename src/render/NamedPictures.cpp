/*
 * Turns a texture name into a GL texture and keeps it until the object is destroyed. A request
 * tries the cache first, then the menu drawings, and falls back to an emblem whose two colours
 * come from a hash of the name.
 */
#include "render/NamedPictures.h"

#include <cmath>
#include <cstddef>

#include "render/MenuArt.h"

namespace render {

namespace {

// FNV-1a: stable across runs and platforms, unlike std::hash.
uint32_t NameHash(const std::string& name) {
  // Relies on unsigned arithmetic wrapping at 32 bits. Changing a constant or the order of the two
  // steps would recolour the emblems.
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

struct Rgb {
  uint8_t r, g, b;
};

// A saturated colour at `hue` (0..1 around the colour wheel).
Rgb FromHue(float hue, float light) {
  // The whole part of h picks a sixth of the wheel and x is the channel that ramps within it. Hue
  // 0.25 gives h = 1.5 and x = 0.5, so at light 1 the colour is (128, 255, 0).
  const float h = hue * 6.0f;
  const float x = 1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h) % 6) {
    case 0:
      r = 1;
      g = x;
      break;
    case 1:
      r = x;
      g = 1;
      break;
    case 2:
      g = 1;
      b = x;
      break;
    case 3:
      g = x;
      b = 1;
      break;
    case 4:
      r = x;
      b = 1;
      break;
    default:
      r = 1;
      b = x;
      break;
  }
  auto channel = [light](float v) { return static_cast<uint8_t>(std::lround(255.0f * v * light)); };
  return {channel(r), channel(g), channel(b)};
}

}  // namespace

std::vector<uint8_t> NamedPictures::Texels(const std::string& name) {
  const uint32_t hash = NameHash(name);
  // Dividing 16 bits by 65536 keeps the hue below 1: 0x4000 gives 0.25.
  const float hue = static_cast<float>(hash & 0xffffu) / 65536.0f;
  const Rgb ground = FromHue(hue, 0.55f);
  // The opposite hue, wrapped back below 1: 0.75 becomes 0.25.
  const Rgb disc = FromHue(std::fmod(hue + 0.5f, 1.0f), 1.0f);
  std::vector<uint8_t> texels(static_cast<size_t>(kSize * kSize * 4));
  // 15.5, midway between the two middle texels, so the disc is symmetric.
  constexpr float kCentre = (kSize - 1) * 0.5f;
  constexpr float kRadius = kSize * 0.32f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = static_cast<float>(x) - kCentre;
      const float dy = static_cast<float>(y) - kCentre;
      const Rgb c = dx * dx + dy * dy <= kRadius * kRadius ? disc : ground;
      uint8_t* t = &texels[static_cast<size_t>((y * kSize + x) * 4)];
      t[0] = c.r;
      t[1] = c.g;
      t[2] = c.b;
      t[3] = 255;
    }
  }
  return texels;
}

NamedPictures::~NamedPictures() {
  for (auto& [name, texture] : textures_) glDeleteTextures(1, &texture);
}

GLuint NamedPictures::Texture(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  const std::optional<ArtPicture> art = DrawMenuArt(name);
  const std::vector<uint8_t> texels = art ? art->rgba : Texels(name);
  // Has to match the source chosen for the texels, since the upload reads size x size x 4 bytes.
  const int size = art ? ArtPicture::kSize : kSize;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // No mipmaps are made, and GL's default minifying filter would need them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  textures_.emplace(name, texture);
  return texture;
}

}  // namespace render

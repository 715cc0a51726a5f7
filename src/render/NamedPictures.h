#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "render/GlApi.h"

namespace render {

// Stand-in pictures for textures named by the scene or by an ad (no image files ship with the
// game): the menus' own names get their drawings (MenuArt.h); any other name gets its own emblem, a
// disc on a square in two colours picked from the name, so different textures look different and
// the same one looks the same every run. Needs a current GL context for its life.
class NamedPictures {
 public:
  static constexpr int kSize = 32;  // texels a side

  // RGBA texels of the picture for `name`, rows from the top.
  static std::vector<uint8_t> Texels(const std::string& name);

  NamedPictures() = default;
  ~NamedPictures();
  NamedPictures(const NamedPictures&) = delete;
  NamedPictures& operator=(const NamedPictures&) = delete;

  // The GL texture for `name`, made on first use.
  GLuint Texture(const std::string& name);

 private:
  std::map<std::string, GLuint, std::less<>> textures_;
};

}  // namespace render

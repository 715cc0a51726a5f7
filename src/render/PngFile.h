#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace render {

// An RGBA picture, 8 bits a channel, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width x height x 4

  // The texel at (x, y) from the top left; (0, 0, 0, 0) outside the picture.
  struct Texel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
  };
  Texel At(int x, int y) const;
};

// Writes `picture` as a PNG file. False with `error` saying why (the path and the reason) when
// the picture is empty or the file cannot be written.
bool WritePng(const std::filesystem::path& path, const Picture& picture, std::string& error);

}  // namespace render

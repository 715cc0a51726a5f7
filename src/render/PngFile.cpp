/*
 * Reads single texels from a picture and saves pictures as PNG files. Encoding goes to memory
 * first, and the file is opened only once that has succeeded.
 */
#include "render/PngFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <stb_image_write.h>

namespace render {

Picture::Texel Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // Widened before multiplying, so a large picture cannot overflow int. At width 100, texel (2, 1)
  // starts at byte 408.
  const size_t at =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

namespace {

// Adds to the end because the encoder may hand over its output in several pieces.
void Append(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<char>*>(context);
  const auto* from = static_cast<const char*>(data);
  bytes->insert(bytes->end(), from, from + size);
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const Picture& picture, std::string& error) {
  const size_t expected =
      static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
  // The signs are tested too, since two negative sides could multiply to a plausible size.
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != expected) {
    error = path.string() + ": there is no picture to write";
    return false;
  }
  std::vector<char> encoded;
  if (!stbi_write_png_to_func(Append, &encoded, picture.width, picture.height, 4,
                              picture.rgba.data(), picture.width * 4)) {
    error = path.string() + ": the picture could not be encoded";
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
  // Catches both a failed open, which skips the write, and a write that reports failure.
  if (!out) {
    error = path.string() + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

}  // namespace render

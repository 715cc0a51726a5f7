// PNG pictures: what is written reads back the same; a bad place to write says so.

#include <gtest/gtest.h>

#include <stb_image.h>
#include <unistd.h>

#include <filesystem>

#include "render/PngFile.h"

namespace render {
namespace {

namespace fs = std::filesystem;

// Writes a small picture to a temporary PNG, loads it again with stb_image and compares every
// byte, then covers the failures, which must return false and leave a message in error.
TEST(PngFile, WritesRowsFromTheTopThatReadBackUnchanged) {
  Picture picture;
  picture.width = 3;
  picture.height = 2;
  // Four bytes a pixel, 3 * 2 * 4 = 24 in all. The alphas 128 and 0 show that transparency, and
  // the colour beneath it, survives.
  picture.rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,  //
                  10,  20, 30, 255, 40, 50,  60, 128, 70, 80, 90,  0};
  // The process id keeps test programs running side by side from sharing a file.
  const fs::path path = fs::temp_directory_path() / ("png-" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(WritePng(path, picture, error)) << error;
  int width = 0, height = 0, channels = 0;
  unsigned char* data = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
  ASSERT_TRUE(data);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(std::vector<uint8_t>(data, data + 24), picture.rgba);
  stbi_image_free(data);
  fs::remove(path);
  EXPECT_EQ(picture.At(1, 1).g, 50);
  // Without a bounds check, x = 3 would run on into the next row and give alpha 255.
  EXPECT_EQ(picture.At(3, 0).a, 0) << "outside the picture";
}

TEST(PngFile, RefusesAnEmptyPictureAndAPlaceItCannotWrite) {
  std::string error;
  EXPECT_FALSE(WritePng(fs::temp_directory_path() / "empty.png", Picture{}, error));
  EXPECT_NE(error.find("no picture"), std::string::npos) << error;
  Picture dot{1, 1, {1, 2, 3, 4}};
  EXPECT_FALSE(WritePng("/nonexistent-folder/dot.png", dot, error));
  EXPECT_NE(error.find("/nonexistent-folder/dot.png"), std::string::npos) << error;
  EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

}  // namespace
}  // namespace render

// The pictures drawn for the menus' own texture names: each mode's scenery looks like no other,
// the lock stands on a clear ground, and any other name is left to the emblems.

#include "render/MenuArt.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace render {
namespace {

glm::vec3 Mean(const ArtPicture& picture) {
  glm::vec3 sum(0.0f);
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    sum += glm::vec3(picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]);
  }
  return sum / static_cast<float>(picture.rgba.size() / 4);
}

uint8_t AlphaAt(const ArtPicture& picture, int x, int y) {
  return picture.rgba[static_cast<size_t>((y * ArtPicture::kSize + x) * 4 + 3)];
}

TEST(MenuArt, EveryModeHasItsOwnScenery) {
  const char* kModes[] = {"art/land", "art/air", "art/water", "art/boss"};
  std::vector<glm::vec3> means;
  for (const char* name : kModes) {
    const auto picture = DrawMenuArt(name);
    ASSERT_TRUE(picture) << name;
    ASSERT_EQ(picture->rgba.size(), static_cast<size_t>(ArtPicture::kSize * ArtPicture::kSize * 4));
    EXPECT_EQ(AlphaAt(*picture, 3, 3), 255) << name << " is opaque";
    for (const glm::vec3& other : means) EXPECT_GT(glm::length(Mean(*picture) - other), 10.0f);
    means.push_back(Mean(*picture));
  }
}

TEST(MenuArt, TheLockStandsOnAClearGround) {
  const auto lock = DrawMenuArt("art/lock");
  ASSERT_TRUE(lock);
  EXPECT_EQ(AlphaAt(*lock, 2, 2), 0) << "a corner is clear";
  EXPECT_EQ(AlphaAt(*lock, ArtPicture::kSize / 4, ArtPicture::kSize * 3 / 4), 255) << "its body";
}

TEST(MenuArt, OtherNamesAreNotDrawnHere) {
  for (const std::string name : {"", "art/", "art/moon", "land", "pistol_gold"}) {
    EXPECT_FALSE(DrawMenuArt(name)) << name;
  }
}

}  // namespace
}  // namespace render

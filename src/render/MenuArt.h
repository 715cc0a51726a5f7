#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace render {

// Pictures drawn for the texture names the menus use, in place of image files:
//   "art/land", "art/air", "art/water", "art/boss"   a view of the mode's scenery for its card
//   "art/lock"                                       a padlock on a clear ground
// A square of RGBA texels, rows from the top.
struct ArtPicture {
  static constexpr int kSize = 128;  // texels a side
  std::vector<uint8_t> rgba;
};

// nullopt for a name that is not one of the above.
std::optional<ArtPicture> DrawMenuArt(std::string_view name);

}  // namespace render

// Ray against box: where the ray enters, or that it misses.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/graphics/Ray.h"

namespace graphics {
namespace {

// Runs a table of rays against the default box and compares the distance to the entry point, where
// an empty distance stands for a miss.
struct RayCase {
  const char* label;
  Ray ray;
  std::optional<float> distance;
};

class RayHits : public ::testing::TestWithParam<RayCase> {};

TEST_P(RayHits, TheUnitBox) {
  const std::optional<float> hit = HitDistance(GetParam().ray, Bounds{});
  // Stops here when only one of the two has a value, so that neither is dereferenced while empty
  // below.
  ASSERT_EQ(hit.has_value(), GetParam().distance.has_value());
  if (hit) {
    EXPECT_NEAR(*hit, *GetParam().distance, 1e-6f);
  }
}

// The box reaches 0.5 from the origin on each axis. Slanted goes from -2 to -0.5 on both x and z,
// so it travels 1.5 * √2 = 2.1213. A ray that starts inside has distance 0.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayHits,
    ::testing::Values(RayCase{"StraightOn", {{0, 0, -5}, {0, 0, 1}}, 4.5f},
                      RayCase{"FromInside", {{0.2f, 0, 0}, {1, 0, 0}}, 0.0f},
                      RayCase{"Beside", {{0.6f, 0, -5}, {0, 0, 1}}, std::nullopt},
                      RayCase{"PointingAway", {{0, 0, -5}, {0, 0, -1}}, std::nullopt},
                      RayCase{"Slanted", {{-2, 0, -2}, {0.70710678f, 0, 0.70710678f}}, 2.1213203f},
                      RayCase{"ParallelOutside", {{0, 2, -5}, {0, 0, 1}}, std::nullopt}),
    [](const auto& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace graphics

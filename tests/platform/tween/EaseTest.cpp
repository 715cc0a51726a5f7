// Ease curves and their names.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "platform/tween/Ease.h"
#include "platform/tween/Loop.h"

namespace tween {
namespace {

// One row per curve. The name is looked up with EaseNamed and is also the suffix of the test's
// name, so it may hold only letters, digits and underscores.
struct EaseCase {
  const char* name;
  Ease ease;
  float atQuarter;        // eased fraction at t = 0.25
  float atThreeQuarters;  // and at t = 0.75, in the second half of the in-out curves
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, StartsAtZeroEndsAtOneAndIsNamed) {
  const EaseCase& c = GetParam();
  EXPECT_FLOAT_EQ(Eased(c.ease, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(Eased(c.ease, 1.0f), 1.0f);
  // Every curve here shares the same two ends, so the inner points are what tell one from another.
  EXPECT_NEAR(Eased(c.ease, 0.25f), c.atQuarter, 1e-6f);
  EXPECT_NEAR(Eased(c.ease, 0.75f), c.atThreeQuarters, 1e-6f);
  EXPECT_EQ(EaseNamed(c.name), c.ease);
}

const float kPi = std::numbers::pi_v<float>;

// The power curves' values are exact: easeOutCubic at 0.25 is 1 - 0.75^3 = 0.578125, and
// easeInOutQuad is 2 * 0.25^2 = 0.125 there and 1 - 2 * 0.25^2 = 0.875 at 0.75.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseCurve,
    ::testing::Values(EaseCase{"linear", Ease::Linear, 0.25f, 0.75f},
                      EaseCase{"easeInSine", Ease::InSine, 1.0f - std::cos(0.25f * kPi / 2),
                               1.0f - std::cos(0.75f * kPi / 2)},
                      EaseCase{"easeOutSine", Ease::OutSine, std::sin(0.25f * kPi / 2),
                               std::sin(0.75f * kPi / 2)},
                      EaseCase{"easeInOutSine", Ease::InOutSine, 0.5f * (1 - std::cos(0.25f * kPi)),
                               0.5f * (1 - std::cos(0.75f * kPi))},
                      EaseCase{"easeInQuad", Ease::InQuad, 0.0625f, 0.5625f},
                      EaseCase{"easeOutQuad", Ease::OutQuad, 0.4375f, 0.9375f},
                      EaseCase{"easeInOutQuad", Ease::InOutQuad, 0.125f, 0.875f},
                      EaseCase{"easeInCubic", Ease::InCubic, 0.015625f, 0.421875f},
                      EaseCase{"easeOutCubic", Ease::OutCubic, 0.578125f, 0.984375f},
                      EaseCase{"easeInOutCubic", Ease::InOutCubic, 0.0625f, 0.9375f}),
    [](const auto& param) { return std::string(param.param.name); });

// Lookup heeds case: "easeoutsine" fails where "easeOutSine" is found. An unknown or empty name
// gives a result that tests false, not a default curve, so the caller can report it.
TEST(EaseNames, UnknownNamesAreNotGuessed) {
  EXPECT_FALSE(EaseNamed("easeoutsine"));
  EXPECT_FALSE(EaseNamed("bounce"));
  EXPECT_FALSE(EaseNamed(""));
  EXPECT_EQ(LoopNamed("none"), Loop::None);
  EXPECT_EQ(LoopNamed("loop"), Loop::Restart);
  EXPECT_EQ(LoopNamed("pingPong"), Loop::PingPong);
  EXPECT_FALSE(LoopNamed("pingpong"));
}

}  // namespace
}  // namespace tween

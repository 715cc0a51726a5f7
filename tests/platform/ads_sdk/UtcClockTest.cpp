/*
 * Checks that a clock fixed at a moment moves by the steps it is given and stops at a hundred
 * years either way. Fix sets the start, each Advance adds to the shift, and Now returns the start
 * plus that shift.
 */
#include "platform/ads_sdk/UtcClock.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ads_sdk {
namespace {

using namespace std::chrono_literals;

struct ShiftCase {
  const char* name;
  std::vector<std::chrono::seconds> moves;
  std::chrono::seconds shift;  // where the clock ends up, from where it was fixed
};

void PrintTo(const ShiftCase& c, std::ostream* out) {
  *out << c.name;
}

class UtcClockShift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(UtcClockShift, MovesByWhatItIsToldUpToItsLimitEitherWay) {
  // A fixed date keeps the result independent of the machine's own clock.
  const UtcClock::TimePoint start = std::chrono::sys_days{std::chrono::year{2024} / 5 / 1};
  UtcClock clock;
  clock.Fix(start);
  for (std::chrono::seconds by : GetParam().moves) clock.Advance(by);
  EXPECT_EQ(clock.Now() - start, GetParam().shift);
}

// About 68 years in seconds, so one such step fits within the limit and the second already reaches
// it.
constexpr std::chrono::seconds kScriptMost{2'147'483'647};  // `ads clock` takes an int
constexpr std::chrono::seconds kHundredYears = std::chrono::years(100);

// The extreme counts would overflow if they were added before being limited. The last case shows
// that the excess is forgotten: an hour back from the limit gives a hundred years less one hour.
INSTANTIATE_TEST_SUITE_P(
    Cases, UtcClockShift,
    ::testing::Values(
        ShiftCase{"FourHours", {4h}, 4h}, ShiftCase{"ForwardAndBack", {5h, -2h}, 3h},
        ShiftCase{"FiveOfTheLargestScriptSteps",  // 340 years: past what nanoseconds hold
                  {kScriptMost, kScriptMost, kScriptMost, kScriptMost, kScriptMost},
                  kHundredYears},
        ShiftCase{"TheLargestCountThereIs", {std::chrono::seconds::max()}, kHundredYears},
        ShiftCase{"BackPastTheLimit", {std::chrono::seconds::min()}, -kHundredYears},
        ShiftCase{"BackFromTheLimit", {std::chrono::seconds::max(), -1h}, kHundredYears - 1h}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace ads_sdk

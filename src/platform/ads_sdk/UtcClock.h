#pragma once

#include <chrono>
#include <optional>

namespace ads_sdk {

// The device's clock in UTC as the ads code reads it (an ad's age, for one). It follows the
// system clock unless fixed; tests and scripts fix it or move it. Main thread only.
class UtcClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // How far the clock can be moved in all, either way. A time point counts nanoseconds in 64
  // bits (about 292 years either side of 1970): moved no farther, the clock's readings and
  // their differences stay inside that. A move past it stops there; `ads clock S` in a script
  // is capped the same way.
  static constexpr std::chrono::seconds kMaxShift = std::chrono::years(100);

  TimePoint Now() const;
  // From now on the clock reads `at`, plus whatever it is moved by.
  void Fix(TimePoint at);
  // Moves the clock forward by `by` (back when negative), up to kMaxShift from where it was
  // fixed, or from the system clock.
  void Advance(std::chrono::seconds by);

 private:
  std::optional<TimePoint> fixed_;
  std::chrono::seconds offset_{0};
};

}  // namespace ads_sdk

#pragma once

#include <chrono>
#include <optional>

namespace ads_sdk {

// The device's clock in UTC as the ads code reads it (an ad's age, for one). It follows the
// system clock unless fixed; tests and scripts fix it or move it forward. Main thread only.
class UtcClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  TimePoint Now() const;
  // From now on the clock reads `at`, plus whatever it is moved forward by.
  void Fix(TimePoint at);
  void Advance(std::chrono::seconds by);

 private:
  std::optional<TimePoint> fixed_;
  std::chrono::seconds offset_{0};
};

}  // namespace ads_sdk

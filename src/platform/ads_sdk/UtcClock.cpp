#include "platform/ads_sdk/UtcClock.h"

namespace ads_sdk {

UtcClock::TimePoint UtcClock::Now() const {
  return fixed_.value_or(std::chrono::system_clock::now()) + offset_;
}

void UtcClock::Fix(TimePoint at) {
  fixed_ = at;
  offset_ = std::chrono::seconds(0);
}

void UtcClock::Advance(std::chrono::seconds by) {
  offset_ += by;
}

}  // namespace ads_sdk

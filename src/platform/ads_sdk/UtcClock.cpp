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
  // Compared before adding: `by` may be as large as its count allows.
  if (by > kMaxShift - offset_) {
    offset_ = kMaxShift;
  } else if (by < -kMaxShift - offset_) {
    offset_ = -kMaxShift;
  } else {
    offset_ += by;
  }
}

}  // namespace ads_sdk

#pragma once

#include <chrono>

namespace game {

// An app-open ad may be shown for this long after it loaded, and not at that age or older.
inline constexpr std::chrono::hours kAppOpenAdLifetime{4};

inline bool IsAppOpenAdFresh(std::chrono::system_clock::time_point loadedAt,
                             std::chrono::system_clock::time_point now) {
  return now - loadedAt < kAppOpenAdLifetime;
}

}  // namespace game

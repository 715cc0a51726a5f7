#pragma once

namespace game {

// The game's modes by number. Saved progress, the session's Mode and the scenes' button bindings
// hold these numbers, so the values stay as they are.
inline constexpr int kLandMode = 1;
inline constexpr int kAirMode = 2;
inline constexpr int kWaterMode = 3;
inline constexpr int kBossMode = 4;  // the boss stage: no levels, no progress of its own

// Land, air or water: a mode with six levels and progress kept for them.
constexpr bool HasLevels(int mode) {
  return mode >= kLandMode && mode <= kWaterMode;
}

}  // namespace game

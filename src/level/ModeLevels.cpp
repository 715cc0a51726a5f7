/*
 * Maps a mode number to that mode's own current-level entry in ProgressStore, for reading and
 * writing, and turns a level number into an array index.
 */
#include "level/ModeLevels.h"

#include "core/GameModes.h"
#include "core/ProgressStore.h"

namespace game {

std::optional<int> CurrentLevel(int mode) {
  switch (mode) {
    case kLandMode:
      return ProgressStore::GetCurrentLevelNumber();
    case kAirMode:
      return ProgressStore::GetCurrentLevelNumberM2();
    case kWaterMode:
      return ProgressStore::GetCurrentLevelNumberM3();
    default:
      return std::nullopt;
  }
}

void SetCurrentLevel(int mode, int level) {
  switch (mode) {
    case kLandMode:
      ProgressStore::SetCurrentLevelNumber(level);
      break;
    case kAirMode:
      ProgressStore::SetCurrentLevelNumberM2(level);
      break;
    case kWaterMode:
      ProgressStore::SetCurrentLevelNumberM3(level);
      break;
    default:
      break;
  }
}

std::optional<size_t> LevelIndex(int level) {
  // The range test must come before the cast: level 0 would give -1, which wraps to a huge size_t.
  // Level 6 gives 5, the last index.
  if (level < 1 || level > kLevelsPerMode) return std::nullopt;
  return static_cast<size_t>(level - 1);
}

}  // namespace game

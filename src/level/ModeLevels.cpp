/*
 * Maps a mode to its own stored level number, and a level number to an array index.
 */
#include "level/ModeLevels.h"

#include "core/ProgressStore.h"

namespace game {

// The number comes back as stored, without a range check; LevelIndex does that before a list is
// read.
std::optional<int> CurrentLevel(int mode) {
  switch (mode) {
    case 1:
      return ProgressStore::GetCurrentLevelNumber();
    case 2:
      return ProgressStore::GetCurrentLevelNumberM2();
    case 3:
      return ProgressStore::GetCurrentLevelNumberM3();
    default:
      return std::nullopt;
  }
}

void SetCurrentLevel(int mode, int level) {
  switch (mode) {
    case 1:
      ProgressStore::SetCurrentLevelNumber(level);
      break;
    case 2:
      ProgressStore::SetCurrentLevelNumberM2(level);
      break;
    case 3:
      ProgressStore::SetCurrentLevelNumberM3(level);
      break;
    default:
      break;
  }
}

std::optional<size_t> LevelIndex(int level) {
  // Tested before the cast: level 0 would otherwise become -1 and wrap to a huge size_t. Level 6
  // gives 5, and 7 gives nullopt.
  if (level < 1 || level > kLevelsPerMode) return std::nullopt;
  return static_cast<size_t>(level - 1);
}

}  // namespace game

/*
 * Looks up the kills that win a level in a fixed table and gives the delay before a win is
 * declared.
 */
#include "level/WinTable.h"

#include <array>

#include "core/GameModes.h"
#include "level/ModeLevels.h"

namespace game {

namespace {

constexpr int kDelayedWinLevel = 6;
constexpr float kDelayedWinSeconds = 3.0f;

using KillsPerLevel = std::array<int, kLevelsPerMode>;

// By mode (land, air, water), then by level index.
constexpr std::array<KillsPerLevel, kWaterMode> kKillsToWin{{
    {8, 11, 15, 17, 20, 1},
    {4, 6, 8, 10, 12, 1},
    {4, 6, 10, 10, 11, 1},
}};

}  // namespace

std::optional<int> WinThreshold(int mode, int level) {
  const std::optional<size_t> index = LevelIndex(level);
  // Both checks must pass before the lookup, as neither subscript is range-checked. Air (2), level
  // 3 reads row 1, index 2: 8 kills.
  if (!HasLevels(mode) || !index) return std::nullopt;
  return kKillsToWin[static_cast<size_t>(mode - 1)][*index];
}

float WinDeclarationDelay(int mode, int level) {
  const bool landOrAir = mode == kLandMode || mode == kAirMode;
  return landOrAir && level == kDelayedWinLevel ? kDelayedWinSeconds : 0.0f;
}

}  // namespace game

/*
 * Fixed tables for winning a level: the kills needed by mode and level, and the wait before a win
 * is declared.
 */
#include "level/WinTable.h"

#include <array>

#include "level/ModeLevels.h"

namespace game {

namespace {

constexpr int kDelayedWinLevel = 6;
constexpr float kDelayedWinSeconds = 3.0f;

using KillsPerLevel = std::array<int, kLevelsPerMode>;

// By mode (land, air, water), then by level index.
constexpr std::array<KillsPerLevel, 3> kKillsToWin{{
    {8, 11, 15, 17, 20, 1},
    {4, 6, 8, 10, 12, 1},
    {4, 6, 10, 10, 11, 1},
}};

}  // namespace

std::optional<int> WinThreshold(int mode, int level) {
  const std::optional<size_t> index = LevelIndex(level);
  // Mode 3 reads row 2; mode 4 is past the three rows and gives nullopt.
  if (mode < 1 || mode > static_cast<int>(kKillsToWin.size()) || !index) return std::nullopt;
  return kKillsToWin[static_cast<size_t>(mode - 1)][*index];
}

float WinDeclarationDelay(int mode, int level) {
  const bool landOrAir = mode == 1 || mode == 2;
  // Water gets no wait, even at level 6.
  return landOrAir && level == kDelayedWinLevel ? kDelayedWinSeconds : 0.0f;
}

}  // namespace game

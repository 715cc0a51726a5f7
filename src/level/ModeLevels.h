#pragma once

#include <cstddef>
#include <optional>

namespace game {

// Levels per mode; per-level arrays of a level scene hold one entry each.
inline constexpr int kLevelsPerMode = 6;

// The stored current level of `mode` (1 land "levelConditions", 2 air "levelConditionsM2",
// 3 water "levelConditionsM3"); nullopt for any other mode.
std::optional<int> CurrentLevel(int mode);
// Stores `level` as the current level of `mode`; any other mode stores nothing.
void SetCurrentLevel(int mode, int level);
// The per-level array index of `level` (level - 1); nullopt outside 1 to 6, which a store can hold.
std::optional<size_t> LevelIndex(int level);

}  // namespace game

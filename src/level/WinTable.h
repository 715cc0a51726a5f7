#pragma once

#include <optional>

namespace game {

// Kills that win `level` of `mode` (1 land, 2 air, 3 water); nullopt for the boss stage (mode 4),
// any other mode, or a level outside 1 to 6, which the store can hold: such a level cannot be won.
std::optional<int> WinThreshold(int mode, int level);

// The boss level of land and air is declared won this long after its kill (s of game time); every
// other level at once.
float WinDeclarationDelay(int mode, int level);

}  // namespace game

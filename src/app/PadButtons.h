#pragma once

#include <string_view>

namespace app {

// The game's names for a controller's buttons, as scripts and the menu focus know them:
// "A", "B", "X", "Y", "Back", "Start", "LeftStick", "RightStick", "LeftShoulder",
// "RightShoulder", and the d-pad's "Up", "Down", "Left", "Right".
bool IsPadButton(std::string_view name);

// The key a controller button stands for: "Escape" (the back key) for B and Back, "Return" for
// Start; "" for the others.
std::string_view PadKey(std::string_view button);

}  // namespace app

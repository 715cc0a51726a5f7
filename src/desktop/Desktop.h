#pragma once

#include <optional>

#include "app/Options.h"
#include "app/Script.h"

namespace app {

// The desktop mode: the game in a window, drawn every frame, with mouse, keyboard, controllers
// and sound. Three ways to run it:
//   play        frames paced to the frame rate until the window closes, the game quits or
//               --seconds runs out; the player closes full-screen ads (unless an --ads flag says
//               otherwise)
//   --window    the script drives the game as headless, its taps clicking with the mouse
//   --screenshot  --after seconds of frames (with the script, if any), then the last picture as
//               a PNG; offscreen when there is no display
// Returns the exit status (as main documents it).
int RunDesktop(const Options& options, const std::optional<Script>& script);

}  // namespace app

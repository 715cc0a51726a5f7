#pragma once

#include <string>
#include <string_view>

#include <SDL2/SDL_scancode.h>

namespace app {

// The engine's name for the key at a keyboard position (see input::Input::IsKnownKey): keys are
// read by where they sit, so W-A-S-D stay under the left hand on any layout. "" for a key the
// engine has no name for.
std::string KeyName(SDL_Scancode key);
// The first keyboard position of that name; SDL_SCANCODE_UNKNOWN for a name no key has.
SDL_Scancode KeyScancode(std::string_view name);

}  // namespace app

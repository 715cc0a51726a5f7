#pragma once

#include <string_view>

namespace game {

// Runs one of the level controller's steps ("EnableFlyMode", "StartFly", "SetInitial") through
// its binding, so the controller the level scene carries takes it whatever its type; nothing when
// the level has no controller.
void CallLevelController(std::string_view step);

}  // namespace game

#pragma once

#include <optional>
#include <string_view>

namespace tween {

// What a tween does when it reaches its end.
enum class Loop {
  None,      // stops there and makes its completion call
  Restart,   // starts again from its starting value, without end
  PingPong,  // runs back to the start and out again, without end
};

// Names as the parameter tables write them: "none", "loop", "pingPong".
std::optional<Loop> LoopNamed(std::string_view name);

}  // namespace tween

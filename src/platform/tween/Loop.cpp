/*
 * Matches a loop name exactly, case included; any other text gives nullopt.
 */
#include "platform/tween/Loop.h"

namespace tween {

std::optional<Loop> LoopNamed(std::string_view name) {
  if (name == "none") return Loop::None;
  if (name == "loop") return Loop::Restart;
  if (name == "pingPong") return Loop::PingPong;
  return std::nullopt;
}

}  // namespace tween

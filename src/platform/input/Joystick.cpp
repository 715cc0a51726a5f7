#include "platform/input/Joystick.h"

#include <algorithm>
#include <cmath>

namespace input {

bool Joystick::SetAxis(std::string_view name, float value) {
  // Checked before clamping: std::clamp passes NaN through.
  if (!std::isfinite(value)) return false;
  return controls_.SetAxis(name, std::clamp(value, -1.0f, 1.0f));
}

}  // namespace input

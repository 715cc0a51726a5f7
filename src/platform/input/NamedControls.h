#pragma once

#include <string_view>

#include "platform/input/NameMap.h"
#include "platform/input/PressState.h"

namespace input {

// Axes and buttons by name, fed at any time and latched once per frame. A name that was never fed
// reads 0 and not pressed, so a misspelt name in game code reads as an idle control.
class NamedControls {
 public:
  // Returns false, and keeps the previous value, when the value is not finite.
  bool SetAxis(std::string_view name, float value);
  void SetButton(std::string_view name, bool down);
  void Latch();

  float Axis(std::string_view name) const;
  bool ButtonHeld(std::string_view name) const;
  bool ButtonWentDown(std::string_view name) const;

 private:
  struct AxisValue {
    float fed = 0.0f;
    float frame = 0.0f;
  };

  NameMap<AxisValue> axes_;
  NameMap<PressState> buttons_;
};

}  // namespace input

#pragma once

#include <string_view>

#include "platform/input/NamedControls.h"

namespace input {

// The on-screen joystick kit: sticks and touch buttons by name ("Horizontal", "Mouse X", "Fire1").
// Fed by the front end or the script driver at any time and latched by BeginFrame() at the start
// of a frame, with the same edge rules as the engine's input. Names never fed read 0 / false.
class Joystick {
 public:
  // Clamped to -1..1. Returns false, and keeps the previous value, when the value is not finite.
  bool SetAxis(std::string_view name, float value);
  void SetButton(std::string_view name, bool down) { controls_.SetButton(name, down); }

  void BeginFrame() { controls_.Latch(); }

  float GetAxis(std::string_view name) const { return controls_.Axis(name); }
  bool ButtonHeld(std::string_view name) const { return controls_.ButtonHeld(name); }
  bool ButtonWentDown(std::string_view name) const { return controls_.ButtonWentDown(name); }

 private:
  NamedControls controls_;
};

}  // namespace input

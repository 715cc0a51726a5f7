/*
 * Keeps axes and buttons in two name maps, where setters write a fed side and readers see a frame
 * side. Latch() copies one to the other, so nothing fed shows before it runs. Readers look names
 * up without inserting them.
 */
#include "platform/input/NamedControls.h"

#include <cmath>

namespace input {

bool NamedControls::SetAxis(std::string_view name, float value) {
  // Tested before FindOrAdd, so a rejected value does not create an entry.
  if (!std::isfinite(value)) return false;
  FindOrAdd(axes_, name).fed = value;
  return true;
}

void NamedControls::SetButton(std::string_view name, bool down) {
  FindOrAdd(buttons_, name).Feed(down);
}

void NamedControls::Latch() {
  for (auto& [name, axis] : axes_) axis.frame = axis.fed;
  for (auto& [name, button] : buttons_) button.Latch();
}

float NamedControls::Axis(std::string_view name) const {
  const AxisValue* axis = FindOrNull(axes_, name);
  return axis ? axis->frame : 0.0f;
}

bool NamedControls::ButtonHeld(std::string_view name) const {
  const PressState* button = FindOrNull(buttons_, name);
  return button && button->Held();
}

bool NamedControls::ButtonWentDown(std::string_view name) const {
  const PressState* button = FindOrNull(buttons_, name);
  return button && button->WentDown();
}

}  // namespace input

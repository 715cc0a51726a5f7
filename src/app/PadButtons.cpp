/*
 * Answers two questions about a controller button's name: whether it is known, and which keyboard
 * key it acts as. Both compare the exact spelling, case included.
 */
#include "app/PadButtons.h"

#include <algorithm>
#include <array>

namespace app {

namespace {

// Raise the size with each added name. Too small a size does not compile, but too large a one
// leaves empty entries, and IsPadButton would then accept "".
constexpr std::array<std::string_view, 14> kNames = {"A",
                                                     "B",
                                                     "X",
                                                     "Y",
                                                     "Back",
                                                     "Start",
                                                     "LeftStick",
                                                     "RightStick",
                                                     "LeftShoulder",
                                                     "RightShoulder",
                                                     "Up",
                                                     "Down",
                                                     "Left",
                                                     "Right"};

}  // namespace

bool IsPadButton(std::string_view name) {
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

std::string_view PadKey(std::string_view button) {
  // "A" gets no key here, as MenuNavigation::Pad handles it by name.
  if (button == "B" || button == "Back") return "Escape";
  if (button == "Start") return "Return";
  return "";
}

}  // namespace app

#pragma once

#include <optional>
#include <string_view>

namespace tween {

// How the fraction of a tween's time maps to the fraction of its way.
enum class Ease {
  Linear,
  InSine,
  OutSine,  // sin(t x pi/2): fast start, gentle arrival
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
};

// The eased fraction for a time fraction t in 0..1; 0 maps to 0 and 1 to 1.
float Eased(Ease ease, float t);

// Names as the parameter tables write them: "linear", "easeInSine", "easeOutSine",
// "easeInOutSine", "easeInQuad", ... "easeInOutCubic".
std::optional<Ease> EaseNamed(std::string_view name);

}  // namespace tween

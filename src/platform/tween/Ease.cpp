/*
 * Maps a tween's time fraction to an eased fraction with closed-form curves, and finds a curve by
 * its exact, case-sensitive name in a fixed table.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace tween {

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

constexpr std::array<std::pair<std::string_view, Ease>, 10> kNames{{
    {"linear", Ease::Linear},
    {"easeInSine", Ease::InSine},
    {"easeOutSine", Ease::OutSine},
    {"easeInOutSine", Ease::InOutSine},
    {"easeInQuad", Ease::InQuad},
    {"easeOutQuad", Ease::OutQuad},
    {"easeInOutQuad", Ease::InOutQuad},
    {"easeInCubic", Ease::InCubic},
    {"easeOutCubic", Ease::OutCubic},
    {"easeInOutCubic", Ease::InOutCubic},
}};

}  // namespace

float Eased(Ease ease, float t) {
  // The time still left. An Out curve is its In curve run backwards, 1 - in(1 - t).
  const float u = 1.0f - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(t * 2.0f * kHalfPi));
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - u * u;
    case Ease::InOutQuad:
      // Both halves give 0.5 at t = 0.5 (2 x 0.25 and 1 - 2 x 0.25), so the curve has no jump
      // there.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
  }
  // Reached only by a value that is none of the enumerators; it then moves linearly.
  return t;
}

std::optional<Ease> EaseNamed(std::string_view name) {
  for (const auto& [text, ease] : kNames) {
    if (text == name) return ease;
  }
  return std::nullopt;
}

}  // namespace tween

/*
 * Tests points on the reference canvas against a fixed table of round buttons and a stick, and
 * converts a thumb's position into a deflection. It keeps no state: callers pass the hidden names
 * each time.
 */
#include "render/OnScreenControls.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

namespace render {

namespace {

constexpr std::array<ControlButton, 6> kButtons{{
    {"FIRE", "Fire1", {1150.0f, 160.0f}, 78.0f},
    {"MISSILE", "Fire2", {990.0f, 100.0f}, 56.0f},
    {"JUMP", "Jump", {1170.0f, 330.0f}, 58.0f},
    {"FLY", "Fly", {1020.0f, 250.0f}, 56.0f},
    {"BOOST", "Boost", {860.0f, 90.0f}, 50.0f},
    {"SWITCH", "Switch", {1190.0f, 480.0f}, 50.0f},
}};

}  // namespace

std::span<const ControlButton> OnScreenControls::Buttons() {
  return kButtons;
}

// Matches the kit's name, not the label: hiding "Fire2" removes MISSILE.
bool OnScreenControls::Offered(const ControlButton& button,
                               const std::vector<std::string>& hidden) {
  return std::find(hidden.begin(), hidden.end(), button.button) == hidden.end();
}

const ControlButton* OnScreenControls::ButtonAt(glm::vec2 reference,
                                                const std::vector<std::string>& hidden) {
  for (const ControlButton& button : kButtons) {
    // The edge counts as inside. The circles in the table do not overlap, so their order does not
    // matter.
    if (Offered(button, hidden) && glm::distance(reference, button.centre) <= button.radius) {
      return &button;
    }
  }
  return nullptr;
}

bool OnScreenControls::OnStick(glm::vec2 reference) {
  return glm::distance(reference, kStickCentre) <= kStickGrab;
}

glm::vec2 OnScreenControls::Deflection(glm::vec2 reference) {
  const glm::vec2 offset = (reference - kStickCentre) / kStickReach;
  const float length = glm::length(offset);
  // Only offsets beyond full reach are divided, so the centre never divides by zero: (700, 190)
  // gives (2, 0), cut to (1, 0).
  return length > 1.0f ? offset / length : offset;
}

}  // namespace render

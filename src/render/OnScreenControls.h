#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace render {

// One round button of the on-screen controls: it holds a button of the on-screen joystick kit
// while pressed (a key the player chose does the same, see ControlsView::keys).
struct ControlButton {
  const char* label;   // drawn on it
  const char* button;  // the joystick kit's button name
  glm::vec2 centre;    // reference units, origin at the bottom left
  float radius;        // reference units
};

// The controls a player's thumbs would use in play, laid out on the reference canvas: a movement
// stick at the bottom left (the kit's axes "Horizontal" and "Vertical") and the buttons at the
// bottom right. Dragging elsewhere on the picture looks around ("Mouse X", "Mouse Y").
struct OnScreenControls {
  // Right of the bottom-left banner (300 x 250), which stays up in play.
  static constexpr glm::vec2 kStickCentre{480.0f, 190.0f};
  static constexpr float kStickReach = 110.0f;  // the knob's travel at full deflection
  static constexpr float kStickGrab = 170.0f;   // a press this close to the centre takes the stick

  static std::span<const ControlButton> Buttons();
  // Whether `button` is drawn, when the buttons named in `hidden` are left out.
  static bool Offered(const ControlButton& button, const std::vector<std::string>& hidden);
  // The offered button under `reference`, or nullptr.
  static const ControlButton* ButtonAt(glm::vec2 reference, const std::vector<std::string>& hidden);
  static bool OnStick(glm::vec2 reference);
  // The stick's deflection (each axis -1..1, y up, length at most 1) for a thumb at `reference`.
  static glm::vec2 Deflection(glm::vec2 reference);
};

// What the controls show in a frame. The stick and the buttons show what the player holds by
// any means (keys, a controller, the pointer), as a thumb on them would.
struct ControlsView {
  bool shown = false;
  std::vector<std::string> hidden;                       // kit button names of buttons left out
  glm::vec2 stick{0.0f};                                 // deflection, as Deflection gives it
  std::vector<std::string> held;                         // kit button names held now
  std::map<std::string, std::string, std::less<>> keys;  // kit button name: the key holding it
};

}  // namespace render

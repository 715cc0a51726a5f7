/*
 * Gathers input as it arrives and hands it over once a frame. Key and PointerMoved can run many
 * times between frames, changing the set of held keys and adding up pointer motion; Feed then
 * merges these with the latest controller, thumb and autoplay state, writes axes and buttons to
 * the joystick kit and the engine, and clears the motion. The kit's movement and buttons are
 * limited by what controls_ offers, while the engine's values are not.
 */
#include "desktop/InputFeed.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <glm/geometric.hpp>

#include "render/OnScreenControls.h"

namespace app {

namespace {

// The value of the longest of several deflections: two sources never add up past full.
glm::vec2 Strongest(std::initializer_list<glm::vec2> sources) {
  // Compares whole vectors, not single axes, so the winner keeps its direction: (0.6, 0) against
  // (0, -1) gives (0, -1), not a mix. On equal length the earlier source stays.
  glm::vec2 best(0.0f);
  for (glm::vec2 s : sources) {
    if (glm::length(s) > glm::length(best)) best = s;
  }
  return best;
}

// Opposite keys held together cancel to 0.
float Axis(bool negative, bool positive) {
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

}  // namespace

void InputFeed::Key(const std::string& name, bool down) {
  // An empty name never enters held_, so an action whose key name is empty reads as not held.
  if (name.empty()) return;
  input_.SetKey(name, down);
  if (down) {
    held_.insert(name);
  } else if (auto it = held_.find(name); it != held_.end()) {
    held_.erase(it);
  }
}

void InputFeed::PointerMoved(glm::vec2 delta, bool held, bool looking) {
  motion_ += delta;
  if (held) heldMotion_ += delta;
  if (looking) lookMotion_ += delta;
}

glm::vec2 InputFeed::KeyMovement() const {
  return {Axis(ActionHeld("MoveLeft"), ActionHeld("MoveRight")),
          Axis(ActionHeld("MoveBack"), ActionHeld("MoveForward"))};
}

glm::vec2 InputFeed::KeyLook() const {
  return {Axis(ActionHeld("LookLeft"), ActionHeld("LookRight")),
          Axis(ActionHeld("LookDown"), ActionHeld("LookUp"))};
}

bool InputFeed::Offered(std::string_view button) const {
  return controls_.shown && std::find(controls_.hidden.begin(), controls_.hidden.end(), button) ==
                                controls_.hidden.end();
}

void InputFeed::Feed() {
  const glm::vec2 keys = KeyMovement();
  const glm::vec2 move = controls_.shown
                             ? Strongest({keys, controller_.move, thumbStick_, autoplay_.stick})
                             : glm::vec2(0.0f);
  joystick_.SetAxis("Horizontal", move.x);
  joystick_.SetAxis("Vertical", move.y);
  fedStick_ = move;
  const glm::vec2 engineMove = Strongest({keys, controller_.move});
  input_.SetAxis("Horizontal", engineMove.x);
  input_.SetAxis("Vertical", engineMove.y);

  // Looking does not depend on controls_.shown, and the result is not capped: a 30-unit drag gives
  // 1.5 and beats a held look key's 1.
  const glm::vec2 look = Strongest({lookMotion_ * kPointerScale, KeyLook(), controller_.look,
                                    glm::vec2(autoplay_.look, autoplay_.lookUp)});
  joystick_.SetAxis("Mouse X", look.x);
  joystick_.SetAxis("Mouse Y", look.y);
  input_.SetAxis("Mouse X", motion_.x * kPointerScale);
  input_.SetAxis("Mouse Y", motion_.y * kPointerScale);
  input_.SetAxis("RotateX", heldMotion_.x * kPointerScale);
  input_.SetAxis("RotateY", heldMotion_.y * kPointerScale);
  // Without this reset the view would keep turning after the pointer stopped.
  motion_ = heldMotion_ = lookMotion_ = glm::vec2(0.0f);

  fedHeld_.clear();
  for (const render::ControlButton& button : render::OnScreenControls::Buttons()) {
    const bool byKeyOrPad =
        ActionHeld(button.button) || controller_.buttons.contains(button.button);
    const bool byBot = std::find(autoplay_.held.begin(), autoplay_.held.end(),
                                 std::string_view(button.button)) != autoplay_.held.end();
    const bool held =
        Offered(button.button) && (byKeyOrPad || byBot || thumbButton_ == button.button);
    joystick_.SetButton(button.button, held);
    input_.SetButton(button.button, byKeyOrPad);
    if (held) fedHeld_.emplace_back(button.button);
  }
  input_.SetButton("Sprint", ActionHeld("Boost") || controller_.buttons.contains("Boost"));
}

}  // namespace app

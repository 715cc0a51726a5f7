#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

// The on-screen controls (render::OnScreenControls) worked with the mouse as a thumb would: a
// press on the stick takes it and the knob follows the pointer until release; a press on a
// button holds that button until release. Positions are on the reference canvas.
class ThumbControls {
 public:
  // Whether the press landed on the controls (buttons named in `hidden` are not there); when
  // not, nothing changes.
  bool Press(glm::vec2 reference, const std::vector<std::string>& hidden);
  void Move(glm::vec2 reference);
  void Release();

  glm::vec2 Stick() const { return stick_; }
  // The joystick kit's button held now, or "".
  const std::string& HeldButton() const { return held_; }

 private:
  bool onStick_ = false;
  glm::vec2 stick_{0.0f};
  std::string held_;
};

}  // namespace app

/*
 * Remembers what a press took, a button or the stick, so that later moves affect only a taken
 * stick and a release clears both.
 */
#include "desktop/ThumbControls.h"

#include "render/OnScreenControls.h"

namespace app {

bool ThumbControls::Press(glm::vec2 reference, const std::vector<std::string>& hidden) {
  // Buttons are tried first, so one wins where it overlaps the stick.
  if (const render::ControlButton* button = render::OnScreenControls::ButtonAt(reference, hidden)) {
    held_ = button->button;
    return true;
  }
  if (!render::OnScreenControls::OnStick(reference)) return false;
  onStick_ = true;
  stick_ = render::OnScreenControls::Deflection(reference);
  return true;
}

void ThumbControls::Move(glm::vec2 reference) {
  if (onStick_) stick_ = render::OnScreenControls::Deflection(reference);
}

void ThumbControls::Release() {
  onStick_ = false;
  stick_ = glm::vec2(0.0f);
  held_.clear();
}

}  // namespace app

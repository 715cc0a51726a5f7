#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "platform/ui/ButtonFocus.h"

namespace app {

class GameSession;

// The screens without a mouse: the arrow keys and a controller's d-pad or left stick move the
// focus between the buttons (ui::ButtonFocus); Return or the controller's A presses the focused
// one as a click does (held: it looks pressed; let go: pressed, with a "press" line). The back
// key is the engine's to read, as ever. While the on-screen controls show, keys and controllers
// steer the hero instead, and while a full-screen ad shows, the player closes it first: then the
// focus neither moves nor shows.
class MenuNavigation {
 public:
  explicit MenuNavigation(GameSession& session) : session_(session) {}

  void Key(std::string_view name, bool down);
  void Pad(std::string_view button, bool down);  // a button of PadButtons.h
  void Stick(glm::vec2 stick);                   // the left stick, each axis -1..1, y up
  void PointerUsed() { focus_.Hide(); }

  // What the picture shows of the focus: the focused button, and whether it is held.
  ui::Button* Focused();
  bool Held() const { return focus_.Held(); }

 private:
  bool Steering() const;
  void Move(ui::FocusMove move);
  void Press(bool down);

  GameSession& session_;
  ui::ButtonFocus focus_;
  bool stickOut_ = false;  // the stick has moved the focus and not come back to rest since
};

}  // namespace app

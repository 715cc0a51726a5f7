#pragma once

#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"

namespace engine {
class World;
}

namespace ui {

enum class FocusMove { Up, Down, Left, Right };

// The buttons the keyboard and controller focus can reach now, in draw order: those that can be
// pressed (Button::CanPress, so nothing covered, hidden or not interactable), and of those only
// the ones under the top-most active FocusScope that holds any.
std::vector<Button*> FocusableButtons(const engine::World& world);

// The button among `among` nearest to `from` in the direction of `move`, by the centres of their
// rects, a step aside counting twice a step ahead; nullptr when none lies that way (ahead, and no
// more than twice as far aside as ahead).
Button* NearestButton(const std::vector<Button*>& among, const Button& from, FocusMove move);

// The focus of a player without a pointer: hidden until the first move, then on one focusable
// button, moved spatially. Holding and letting go presses it as a click does: it looks pressed
// while held, and the press happens on the release, only if the focus stayed on it. The focus
// follows the screen: when its button cannot be focused any more (a popup opened over it, the
// scene changed) it goes to the focusable button nearest the middle of the screen.
class ButtonFocus {
 public:
  // Shows the focus where it was (or in the middle of the screen), or, when it shows already,
  // moves it to the nearest button that way; it stays put when none lies that way.
  void Move(engine::World& world, FocusMove move);
  // The press key goes down: the focused button looks pressed. Shows a hidden focus instead.
  void Hold(engine::World& world);
  // The press key comes up: the button pressed, or nullptr when nothing was.
  Button* Release(engine::World& world);
  // The pointer took over.
  void Hide();

  // The focused button while the focus shows, following the screen; nullptr when hidden or when
  // nothing can be focused.
  Button* Focused(const engine::World& world);
  bool Shown() const { return shown_; }
  bool Held() const { return held_; }

 private:
  engine::Ref<Button> focused_;
  bool shown_ = false;
  bool held_ = false;
};

}  // namespace ui

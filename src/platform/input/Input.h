#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/NameMap.h"
#include "platform/input/NamedControls.h"
#include "platform/input/PressState.h"

namespace input {

// The engine's own input: keys, named axes and buttons, and the pointer. The front end or the
// script driver feeds it at any time between frames; the frame loop calls BeginFrame() first thing
// in a frame, and from then until the next BeginFrame() every reader sees the same state.
//   held          the state last fed before this frame began
//   went down/up  a press/release was fed between the previous frame and this one; lasts one frame
// A press and a release fed between two frames read as went down (and went up) but not held.
// Names that were never fed read 0 and not pressed.
class Input {
 public:
  // Key names, case-sensitive: "A".."Z", "0".."9", "F1".."F12", "Escape", "Space", "Return",
  // "Tab", "Backspace", "Up", "Down", "Left", "Right", "LeftShift", "RightShift", "LeftControl",
  // "RightControl", "LeftAlt", "RightAlt". The back key of a phone is "Escape".
  static bool IsKnownKey(std::string_view name);
  // Every known key: the letters, the digits, then the named keys, always in this order.
  static const std::vector<std::string>& KnownKeys();

  // Returns false, and changes nothing, for a name that is not a known key.
  bool SetKey(std::string_view name, bool down);
  void SetButton(std::string_view name, bool down) { controls_.SetButton(name, down); }
  // Axes hold the last value fed; a front end that feeds deltas feeds 0 when nothing moved.
  // Returns false, and keeps the previous value, when the value is not finite.
  bool SetAxis(std::string_view name, float value) { return controls_.SetAxis(name, value); }
  // Position in window pixels. Returns false, and changes nothing, when it is not finite.
  bool SetPointer(glm::vec2 position, bool down);

  void BeginFrame();

  bool KeyHeld(std::string_view name) const;
  bool KeyWentDown(std::string_view name) const;
  bool KeyWentUp(std::string_view name) const;

  float GetAxis(std::string_view name) const { return controls_.Axis(name); }
  bool ButtonHeld(std::string_view name) const { return controls_.ButtonHeld(name); }
  bool ButtonWentDown(std::string_view name) const { return controls_.ButtonWentDown(name); }

  glm::vec2 PointerPosition() const { return pointerPosition_; }
  bool PointerHeld() const { return pointer_.Held(); }
  bool PointerWentDown() const { return pointer_.WentDown(); }
  bool PointerWentUp() const { return pointer_.WentUp(); }

 private:
  const PressState* Key(std::string_view name) const { return FindOrNull(keys_, name); }

  NameMap<PressState> keys_;
  NamedControls controls_;
  PressState pointer_;
  glm::vec2 fedPointerPosition_{0.0f};
  glm::vec2 pointerPosition_{0.0f};
};

}  // namespace input

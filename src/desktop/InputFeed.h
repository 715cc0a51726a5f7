#pragma once

#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/AutoplayFight.h"
#include "app/ControlsShown.h"
#include "core/PlayerOptions.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"

namespace app {

// What the game controllers hold now (see Controllers).
struct ControllerState {
  glm::vec2 move{0.0f};           // left stick, each axis -1..1, y up
  glm::vec2 look{0.0f};           // right stick
  std::set<std::string> buttons;  // joystick kit button names
};

// Turns everything the player holds into the engine's input and the on-screen joystick kit, once
// a frame: keyboard, mouse, game controllers and the on-screen controls together.
//   movement  "Horizontal", "Vertical" (kit and engine): the strongest of the movement keys
//             (W-A-S-D), the controller's left stick and the on-screen stick
//   looking   kit "Mouse X", "Mouse Y": the strongest of a drag on the picture away from the
//             controls, the look keys (the arrows) and the controller's right stick; engine
//             "Mouse X", "Mouse Y": any pointer motion;
//             engine "RotateX", "RotateY": pointer motion while held (a drag that spins a model)
//   buttons   each kit button of the on-screen controls, held by its on-screen button, its
//             key or a controller button; the engine button of the same name by the key or the
//             controller; engine "Sprint" by the key of "Boost"
// The kit gets only what the screen offers (SetControls); the engine gets every key.
// The movement, look and button keys are the player's (PlayerOptions), followed as they change.
// Keys themselves go to the engine at once, by name.
class InputFeed {
 public:
  // Axis units per reference unit of pointer motion in one frame.
  static constexpr float kPointerScale = 0.05f;

  InputFeed(input::Input& input, input::Joystick& joystick, const game::PlayerOptions& keys)
      : input_(input), joystick_(joystick), keys_(keys) {}

  void Key(const std::string& name, bool down);
  // Motion of the pointer on the reference canvas (y up); `looking` when it drags the view.
  void PointerMoved(glm::vec2 delta, bool held, bool looking);
  void SetController(ControllerState state) { controller_ = std::move(state); }
  void SetThumbs(glm::vec2 stick, std::string held) {
    thumbStick_ = stick;
    thumbButton_ = std::move(held);
  }
  // The autoplay bot's thumbs on the on-screen controls: the joystick kit's alone, as a thumb's.
  void SetAutoplay(Thumbs thumbs) { autoplay_ = std::move(thumbs); }
  // The on-screen controls on offer this frame. Keys and controllers push the kit's stick and
  // buttons as a thumb would, so only those on the screen: none under a story panel or while a
  // cut-scene plays, and no button the hero has no use for. Until told, all of them.
  void SetControls(ControlsInUse controls) { controls_ = std::move(controls); }
  // Hands this frame's axes and buttons over; pointer motion starts again from nothing.
  void Feed();

  // What the last Feed gave the kit, for drawing the on-screen controls: the movement that
  // "Horizontal" and "Vertical" got and the names of the on-screen controls' buttons held.
  glm::vec2 Stick() const { return fedStick_; }
  const std::vector<std::string>& HeldButtons() const { return fedHeld_; }

 private:
  bool KeyHeld(std::string_view name) const { return held_.contains(name); }
  bool ActionHeld(std::string_view action) const { return KeyHeld(keys_.KeyOf(action)); }
  glm::vec2 KeyMovement() const;
  glm::vec2 KeyLook() const;
  bool Offered(std::string_view button) const;

  input::Input& input_;
  input::Joystick& joystick_;
  const game::PlayerOptions& keys_;
  std::set<std::string, std::less<>> held_;
  ControllerState controller_;
  glm::vec2 thumbStick_{0.0f};
  std::string thumbButton_;
  Thumbs autoplay_;
  ControlsInUse controls_{true, {}};
  glm::vec2 motion_{0.0f};
  glm::vec2 heldMotion_{0.0f};
  glm::vec2 lookMotion_{0.0f};
  glm::vec2 fedStick_{0.0f};
  std::vector<std::string> fedHeld_;
};

}  // namespace app

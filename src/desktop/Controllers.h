#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include "app/MenuNavigation.h"
#include "desktop/InputFeed.h"

namespace app {

// Game controllers through SDL's game-controller API, opened as they are plugged in:
//   left stick    movement           right stick       looking
//   A             "Jump"             X, right trigger  "Fire1"
//   right bumper  "Fire2"            left bumper       "Fly"
//   left stick press "Boost"         Y                 "Switch"
//   B, Back       the Escape key (the back key)         Start  the Return key
// On the screens the d-pad and the left stick move the menu focus and A presses the focused
// button (see MenuNavigation); every button goes there by its name of PadButtons.h.
class Controllers {
 public:
  Controllers() = default;
  ~Controllers();
  Controllers(const Controllers&) = delete;
  Controllers& operator=(const Controllers&) = delete;

  // Opens and closes controllers; the keys they stand for go to `feed` and `menus`, their
  // buttons and left stick to `menus`.
  void Handle(const SDL_Event& event, InputFeed& feed, MenuNavigation& menus);
  // What every open controller holds now, together.
  ControllerState State() const;

 private:
  std::vector<SDL_GameController*> open_;
  glm::vec2 stick_{0.0f};  // the left stick as its last motion events left it, y up
};

// SDL's button for a name of PadButtons.h; SDL_CONTROLLER_BUTTON_INVALID for another name.
SDL_GameControllerButton SdlPadButton(std::string_view name);
// The name of PadButtons.h for SDL's button; "" for one without a name.
std::string_view PadButtonName(uint8_t button);

}  // namespace app

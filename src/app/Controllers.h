#pragma once

#include <vector>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include "app/InputFeed.h"

namespace app {

// Game controllers through SDL's game-controller API, opened as they are plugged in:
//   left stick    movement           right stick       looking
//   A             "Jump"             X, right trigger  "Fire1"
//   right bumper  "Fire2"            left bumper       "Fly"
//   left stick press "Boost"         Y                 "Switch"
//   B, Back       the Escape key (the back key)         Start  the Return key
class Controllers {
 public:
  Controllers() = default;
  ~Controllers();
  Controllers(const Controllers&) = delete;
  Controllers& operator=(const Controllers&) = delete;

  // Opens and closes controllers; the keys they stand for go to `feed`.
  void Handle(const SDL_Event& event, InputFeed& feed);
  // What every open controller holds now, together.
  ControllerState State() const;

 private:
  std::vector<SDL_GameController*> open_;
};

}  // namespace app

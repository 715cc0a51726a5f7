/*
 * Brings SDL game controllers into the game by two routes. Handle takes events as they come and
 * passes button presses on at once as keys and menu input, with the left stick going to the menus.
 * State polls the open controllers instead and merges their sticks, kit buttons and right trigger
 * into one reading. Both depend on open_, which Handle fills and empties from the device events
 * and the destructor closes at the end.
 */
#include "desktop/Controllers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "app/PadButtons.h"

namespace app {

namespace {

// Compared with the length of the whole stick vector, not with each axis: (0.15, 0.15) has length
// 0.21 and counts, though neither axis reaches 0.2 alone.
constexpr float kDeadZone = 0.2f;
constexpr float kTriggerPressed = 0.5f;

struct ButtonName {
  SDL_GameControllerButton button;
  const char* name;
};

constexpr ButtonName kKitButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "Jump"},
    {SDL_CONTROLLER_BUTTON_X, "Fire1"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Fire2"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Fly"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Boost"},
    {SDL_CONTROLLER_BUTTON_Y, "Switch"},
};

constexpr ButtonName kPadNames[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "LeftStick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "RightStick"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeftShoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RightShoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"},
};

// SDL's axes run from -32768 to 32767, so a full negative push comes out a hair below -1.
float Read(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  return static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
}

// SDL's sticks point y down; the game's point y up.
glm::vec2 Stick(SDL_GameController* pad, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
  glm::vec2 value(Read(pad, x), -Read(pad, y));
  const float length = glm::length(value);
  if (length < kDeadZone) return glm::vec2(0.0f);
  // A corner push of (1, 1) has length 1.41 and is cut to about (0.71, 0.71). Shorter vectors keep
  // their length, so the value starts at 0.2 when the stick leaves the dead zone.
  return length > 1.0f ? value / length : value;
}

}  // namespace

Controllers::~Controllers() {
  for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
}

SDL_GameControllerButton SdlPadButton(std::string_view name) {
  for (const ButtonName& pad : kPadNames) {
    if (pad.name == name) return pad.button;
  }
  return SDL_CONTROLLER_BUTTON_INVALID;
}

std::string_view PadButtonName(uint8_t button) {
  for (const ButtonName& pad : kPadNames) {
    if (pad.button == button) return pad.name;
  }
  return "";
}

void Controllers::Handle(const SDL_Event& event, InputFeed& feed, MenuNavigation& menus) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // For an added device `which` is a device index; for a removed one it is an instance id, hence
    // the lookup below.
    if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) open_.push_back(pad);
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
    if (auto it = std::find(open_.begin(), open_.end(), pad); it != open_.end()) {
      SDL_GameControllerClose(pad);
      open_.erase(it);
    }
  } else if (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP) {
    const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
    const std::string_view name = PadButtonName(event.cbutton.button);
    if (const std::string_view key = PadKey(name); !key.empty()) {
      feed.Key(std::string(key), down);
      menus.Key(key, down);
    }
    if (!name.empty()) menus.Pad(name, down);
  } else if (event.type == SDL_CONTROLLERAXISMOTION) {
    // One event carries one axis, so stick_ keeps the other axis from before and the menus get the
    // whole vector. No dead zone is applied here.
    const float value = static_cast<float>(event.caxis.value) / 32767.0f;
    if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
      stick_.x = value;
    } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
      stick_.y = -value;
    } else {
      return;
    }
    menus.Stick(stick_);
  }
}

ControllerState Controllers::State() const {
  ControllerState state;
  for (SDL_GameController* pad : open_) {
    const glm::vec2 move = Stick(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
    const glm::vec2 look = Stick(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
    if (glm::length(move) > glm::length(state.move)) state.move = move;
    if (glm::length(look) > glm::length(state.look)) state.look = look;
    for (const ButtonName& kit : kKitButtons) {
      if (SDL_GameControllerGetButton(pad, kit.button)) state.buttons.insert(kit.name);
    }
    if (Read(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerPressed)
      state.buttons.insert("Fire1");
  }
  return state;
}

}  // namespace app

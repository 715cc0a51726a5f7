/*
 * Turns keys, controller buttons and the stick into focus moves and button presses. Key, Pad and
 * Stick funnel into Move and Press, which ask Steering before touching the focus, so one test
 * decides for every kind of input. Focused asks the same test.
 */
#include "app/MenuNavigation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/ControlsShown.h"
#include "app/GameSession.h"
#include "menus/OptionsScreen.h"

namespace app {

namespace {

// A push of the stick this far moves the focus once; it must come back within the rest before
// the next push counts.
constexpr float kStickPushed = 0.6f;
constexpr float kStickRest = 0.3f;

std::optional<ui::FocusMove> Arrow(std::string_view name) {
  if (name == "Up") return ui::FocusMove::Up;
  if (name == "Down") return ui::FocusMove::Down;
  if (name == "Left") return ui::FocusMove::Left;
  if (name == "Right") return ui::FocusMove::Right;
  return std::nullopt;
}

}  // namespace

bool MenuNavigation::Steering() const {
  if (OnScreenControlsShown(session_.World()) || session_.Ads().OnScreen().has_value()) {
    return true;
  }
  const game::OptionsScreen* options = session_.World().FindBehaviour<game::OptionsScreen>();
  // While an enabled options screen waits for a key, that key must not move the focus or press a
  // button as well.
  return options && options->Enabled() && options->WaitingForKey();
}

void MenuNavigation::Move(ui::FocusMove move) {
  if (!Steering()) focus_.Move(session_.World(), move);
}

void MenuNavigation::Press(bool down) {
  if (Steering()) return;
  if (down) {
    // Release returns null when no button was pressed, and then nothing is noted.
    focus_.Hold(session_.World());
  } else if (const ui::Button* pressed = focus_.Release(session_.World())) {
    session_.Note("press", pressed->Object().Name());
  }
}

void MenuNavigation::Key(std::string_view name, bool down) {
  if (name == "Return") {
    // Return needs both its edges, hold and release; an arrow acts only on its way down.
    Press(down);
  } else if (const auto move = Arrow(name); move && down) {
    Move(*move);
  }
}

void MenuNavigation::Pad(std::string_view button, bool down) {
  if (button == "A") {
    Press(down);
  } else if (const auto move = Arrow(button); move && down) {
    Move(*move);
  }
}

void MenuNavigation::Stick(glm::vec2 stick) {
  const float tilt = std::max(std::abs(stick.x), std::abs(stick.y));
  // Tilts of 0.7, 0.5, 0.7 move the focus once, as 0.5 is no rest; 0.7, 0.2, 0.7 move it twice.
  if (tilt < kStickRest) stickOut_ = false;
  if (stickOut_ || tilt < kStickPushed) return;
  stickOut_ = true;
  // A tie counts as vertical: (0.7, 0.7) moves Up.
  if (std::abs(stick.x) > std::abs(stick.y)) {
    Move(stick.x > 0.0f ? ui::FocusMove::Right : ui::FocusMove::Left);
  } else {
    Move(stick.y > 0.0f ? ui::FocusMove::Up : ui::FocusMove::Down);
  }
}

ui::Button* MenuNavigation::Focused() {
  // Asked every frame: a hidden focus looks at nothing.
  if (!focus_.Shown() || Steering()) return nullptr;
  return focus_.Focused(session_.World());
}

}  // namespace app

#pragma once

#include <functional>
#include <string>

namespace ui {
class Button;
}

namespace app {

class GameSession;

// How a tap presses a button that can be pressed: "" when pressed, else why not. Headless runs
// press the button directly; the window clicks it with the mouse.
using Tapper = std::function<std::string(ui::Button& button)>;

// A finger on the button of the active object `name`, as the script's `tap` and the autoplay
// bot both give it: it finds nothing to press on a hidden, blocked or missing button, and an ad
// drawn over the button takes the touch. Writes the "tap" transcript line once the button is
// found pressable. Returns "" when pressed, else why not.
std::string Tap(GameSession& session, const std::string& name, const Tapper& tapper);

}  // namespace app

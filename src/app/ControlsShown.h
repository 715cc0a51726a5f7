#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// Whether the window shows the on-screen controls: in a level scene (one that resets the
// session when it loads), while the game runs (not under its story panel, a popup or an ad
// break), with no loading panel and none of the fade panel over the picture, and while the
// level's controls canvas is on (a hero assembly turns it off).
bool OnScreenControlsShown(const engine::World& world);

// The on-screen buttons (by kit button name) that the hero of the level in play has no use
// for, read from the session and the level's controller, so the window leaves them out:
//   "Fly"     but for the air hero while the level's fly button shows (it goes once flight is on)
//   "Switch"  but for the land hero, who turns into the motorbike and back
//   "Jump"    in flight and on the motorbike
std::vector<std::string> UnusedOnScreenButtons();

// What the window offers of the on-screen controls in a frame.
struct ControlsInUse {
  bool shown = false;
  std::vector<std::string> hidden;  // kit button names, as UnusedOnScreenButtons gives them
};
ControlsInUse OnScreenControlsInUse(const engine::World& world);

}  // namespace app

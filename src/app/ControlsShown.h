#pragma once

namespace engine {
class World;
}

namespace app {

// Whether the window shows the on-screen controls: in a level scene (one that resets the
// session when it loads), while the game runs (not under its story panel, a popup or an ad
// break) and while the level's controls canvas is on (a hero assembly turns it off).
bool OnScreenControlsShown(const engine::World& world);

}  // namespace app

#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "render/CameraView.h"

namespace engine {
class World;
}

namespace render {

// A box around a target that a launcher has in sight, closing in while the lock builds up.
struct LockMarker {
  glm::vec2 centre{0.0f};  // picture pixels, origin top left
  float progress = 1.0f;   // 0 when the target came into sight, 1 once shots home on it
  bool locked = false;
  bool timed = false;  // the launcher takes time to lock, so a progress is worth showing
};

// What the launchers' HUD shows in a frame, in picture pixels (origin top left, y down).
struct WeaponHud {
  std::vector<glm::vec2> crosshairs;
  std::vector<LockMarker> locks;
};

// Only while the game runs (not under the story panel, a popup or an ad break), each enabled,
// selected launcher on an object active in the hierarchy shows:
//   its crosshair while its crosshair flag is set: where it aims, a point `DistanceLock` along
//   its muzzle's forward (the picture's centre when nothing looks at the world);
//   its lock-on marker while its HUD flag is set and it has a target in sight.
// Points behind the camera or off the picture are left out; without a camera there are no
// lock-on markers.
WeaponHud PlanWeaponHud(const engine::World& world, const std::optional<CameraView>& view,
                        glm::vec2 picture);

}  // namespace render

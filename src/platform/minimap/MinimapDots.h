#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/World.h"
#include "platform/minimap/Minimap.h"

namespace minimap {

// One dot of the map: where it sits from the map's centre, top-down (world x, world z), in the
// map's own units, so a dot at the edge of the range lies on the map's radius. An enemy beyond
// the range sits on the rim, on the line towards it (`Beyond`), so the way to the fight shows.
struct Dot {
  enum class Kind { Followed, Enemy, Beyond };
  Kind kind = Kind::Enemy;
  glm::vec2 position{0.0f};
  friend bool operator==(const Dot&, const Dot&) = default;
};

// The dots to draw now: the followed object at the centre, then every active object tagged
// "Enemy", on the rim when beyond the range, whatever its layer: the settings' mask picks the
// ground the map draws, not the fighters. Nothing while the followed object is gone or inactive.
std::vector<Dot> ListDots(const engine::World& world, const Minimap& map);

}  // namespace minimap

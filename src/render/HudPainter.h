#pragma once

#include "render/Letterbox.h"
#include "render/WeaponHud.h"

struct ImDrawList;

namespace engine {
class World;
}

namespace render {

// The parts of the gameplay HUD that the kits leave to the front end, drawn over the UI canvases.

// Each enabled minimap on an object active in the hierarchy, under enabled canvases: a dark disc
// inside its object's rect, north up (world +z), with the dots minimap::ListDots gives, the
// enemies red and the followed object green at the centre, over them.
void PaintMinimaps(const engine::World& world, const Letterbox& box, ImDrawList& list);

// The launchers' crosshairs (small crosses) and lock-on markers (corner brackets with a lock
// progress), where PlanWeaponHud puts them.
void PaintWeaponHud(const WeaponHud& hud, const Letterbox& box, ImDrawList& list);

}  // namespace render

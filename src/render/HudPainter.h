#pragma once

#include "render/Letterbox.h"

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

// A small cross at the picture's centre while any enabled, selected launcher on an object active
// in the hierarchy has its crosshair flag set, and only while the game runs (not under the story
// panel, a popup or an ad break): every launcher aims at the centre, so their crosshairs coincide.
void PaintCrosshairs(const engine::World& world, const Letterbox& box, ImDrawList& list);

}  // namespace render

#pragma once

#include "render/Letterbox.h"
#include "render/OnScreenControls.h"

struct ImFont;
struct ImDrawList;

namespace render {

// Draws the on-screen controls over the picture: the stick's base and knob, and each button with
// its label and shortcut key, brighter while held; the buttons the view hides are left out.
void PaintControls(const ControlsView& view, const Letterbox& box, ImFont* font, ImDrawList& list);

}  // namespace render

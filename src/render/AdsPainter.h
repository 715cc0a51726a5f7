#pragma once

#include "ads/AdsLayout.h"
#include "render/Letterbox.h"

struct ImFont;
struct ImDrawList;

namespace render {

// Draws the stand-in's ads over everything else: each visible banner in its place, labelled as a
// test ad, and a full-screen ad as a cover labelled as a test ad, with its close button (and for
// a rewarded format, the seconds left until the reward).
void PaintAds(const AdsView& view, const Letterbox& box, ImFont* font, ImDrawList& list);

}  // namespace render

/*
 * Paints the stick and the buttons in picture pixels from the layout in OnScreenControls and the
 * state in the view. It only reads that state, so input is handled elsewhere. Positions go through
 * the letterbox, while radii, line widths and font sizes are multiplied by its scale.
 */
#include "render/ControlsPainter.h"

#include <algorithm>
#include <string>

#include <imgui.h>

#include "render/DrawColor.h"

namespace render {

namespace {

constexpr float kLabelSize = 22.0f;     // reference units
constexpr float kShortcutSize = 16.0f;  // reference units

void CentredText(ImDrawList& list, ImFont* font, float size, ImVec2 centre, ImU32 color,
                 const std::string& text) {
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
  list.AddText(font, size, ImVec2(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f), color,
               text.c_str());
}

// Converts a position only; lengths need the scale applied separately.
ImVec2 At(const Letterbox& box, glm::vec2 reference) {
  const glm::vec2 p = box.FromReference(reference);
  return {p.x, p.y};
}

}  // namespace

void PaintControls(const ControlsView& view, const Letterbox& box, ImFont* font, ImDrawList& list) {
  if (!view.shown) return;
  const float scale = box.Scale();
  list.AddCircleFilled(At(box, OnScreenControls::kStickCentre),
                       OnScreenControls::kStickGrab * 0.8f * scale, Packed(glm::vec3(0.1f), 0.35f));
  list.AddCircle(At(box, OnScreenControls::kStickCentre), OnScreenControls::kStickReach * scale,
                 Packed(glm::vec3(1.0f), 0.5f), 0, 3.0f * scale);
  // A stick value of length 1 puts the knob's centre on the ring: (1, 0) places it at the ring's
  // right edge.
  const glm::vec2 knob =
      OnScreenControls::kStickCentre + view.stick * OnScreenControls::kStickReach;
  list.AddCircleFilled(At(box, knob), 52.0f * scale, Packed(glm::vec3(0.9f), 0.75f));

  for (const ControlButton& button : OnScreenControls::Buttons()) {
    // Uses the view's hidden set, so a button left out here gets no circle, label or shortcut.
    if (!OnScreenControls::Offered(button, view.hidden)) continue;
    const bool held =
        std::find(view.held.begin(), view.held.end(), button.button) != view.held.end();
    const ImVec2 centre = At(box, button.centre);
    list.AddCircleFilled(
        centre, button.radius * scale,
        held ? Packed({0.95f, 0.75f, 0.2f}, 0.85f) : Packed(glm::vec3(0.15f), 0.55f));
    // A segment count of 0 lets ImGui choose one that suits the radius.
    list.AddCircle(centre, button.radius * scale, Packed(glm::vec3(1.0f), 0.7f), 0, 2.0f * scale);
    CentredText(list, font, kLabelSize * scale, centre, Packed(glm::vec3(1.0f), 0.95f),
                button.label);
    if (const auto key = view.keys.find(button.button); key != view.keys.end()) {
      // Placed after conversion to picture pixels, where y grows downward. The text's centre lies
      // 0.7 * 16 = 11.2 units below the rim, more than half its height, so it stays clear of the
      // circle.
      CentredText(list, font, kShortcutSize * scale,
                  ImVec2(centre.x, centre.y + (button.radius + kShortcutSize * 0.7f) * scale),
                  Packed(glm::vec3(1.0f), 0.7f), key->second.c_str());
    }
  }
}

}  // namespace render

#include "render/HudPainter.h"

#include <algorithm>

#include <imgui.h>
#include <glm/geometric.hpp>

#include "platform/engine/World.h"
#include "platform/minimap/MinimapDots.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "render/DrawColor.h"
#include "render/UiPainter.h"

namespace render {

namespace {

// Reference units.
constexpr float kDotRadius = 6.0f;
constexpr float kRimWidth = 2.0f;
constexpr float kPointerLength = 12.0f;  // an enemy beyond the range, on the rim
constexpr float kPointerHalfWidth = 6.0f;
constexpr float kCrossArm = 14.0f;
constexpr float kCrossGap = 4.0f;
constexpr float kCrossWidth = 3.0f;

const glm::vec3 kDiscColor{0.05f, 0.08f, 0.1f};
const glm::vec3 kSkyDiscColor{0.25f, 0.45f, 0.75f};
const glm::vec3 kRimColor{0.85f, 0.9f, 0.95f};
const glm::vec3 kFollowedColor{0.2f, 0.95f, 0.3f};
const glm::vec3 kEnemyColor{0.95f, 0.15f, 0.1f};
const glm::vec3 kCrossColor{1.0f};
const glm::vec3 kCrossShadow{0.0f};
constexpr float kLockHalf = 34.0f;    // reference units: the box's half size once locked
constexpr float kLockCorner = 14.0f;  // reference units: each bracket's arm
constexpr float kLockWidth = 3.0f;
constexpr float kBarHeight = 6.0f;
const glm::vec3 kLockingColor{1.0f, 0.85f, 0.15f};
const glm::vec3 kLockedColor{1.0f, 0.2f, 0.1f};

// Drawn like the rest of the UI: only under canvases that are all enabled.
bool UnderEnabledCanvases(const engine::SceneObject& object) {
  bool underCanvas = false;
  for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
    if (const ui::Canvas* canvas = o->Get<ui::Canvas>()) {
      if (!canvas->Enabled()) return false;
      underCanvas = true;
    }
  }
  return underCanvas;
}

// An enemy beyond the map's range: a triangle just inside the rim at `onRim`, its tip outwards.
void PaintPointer(ImVec2 centre, ImVec2 onRim, float scale, ImDrawList& list) {
  const glm::vec2 out = glm::normalize(glm::vec2(onRim.x - centre.x, onRim.y - centre.y));
  const glm::vec2 across(-out.y, out.x);
  const glm::vec2 tip = glm::vec2(onRim.x, onRim.y) - out * ((kRimWidth + 1.0f) * scale);
  const glm::vec2 base = tip - out * (kPointerLength * scale);
  const auto at = [](glm::vec2 v) { return ImVec2(v.x, v.y); };
  list.AddTriangleFilled(at(tip), at(base + across * (kPointerHalfWidth * scale)),
                         at(base - across * (kPointerHalfWidth * scale)), Packed(kEnemyColor, 1));
}

void PaintMinimap(const engine::World& world, const minimap::Minimap& map, const Letterbox& box,
                  ImDrawList& list) {
  const PictureRect at = ToPicture(box, ui::RectOf(map.Object()));
  const ImVec2 centre((at.topLeft.x + at.bottomRight.x) * 0.5f,
                      (at.topLeft.y + at.bottomRight.y) * 0.5f);
  const float disc =
      std::min(at.bottomRight.x - at.topLeft.x, at.bottomRight.y - at.topLeft.y) * 0.5f;
  const float scale = box.Scale();
  list.PushClipRect(ImVec2(at.topLeft.x, at.topLeft.y), ImVec2(at.bottomRight.x, at.bottomRight.y),
                    true);
  // The mask says which ground the disc shows; in flight it shows none, only the sky between
  // the dots.
  const bool ground = map.settings.Shows(0);
  list.AddCircleFilled(centre, disc,
                       Packed(ground ? kDiscColor : kSkyDiscColor, ground ? 0.7f : 0.5f));
  list.AddCircle(centre, disc - kRimWidth * scale * 0.5f, Packed(kRimColor, 0.8f), 0,
                 kRimWidth * scale);
  // A map without a radius has nowhere to put an enemy.
  const float perUnit = map.radius > 0.0f ? disc / map.radius : 0.0f;
  const std::vector<minimap::Dot> dots = minimap::ListDots(world, map);
  // The followed object comes first: drawn last, over an enemy beside it.
  for (auto dot = dots.rbegin(); dot != dots.rend(); ++dot) {
    const bool followed = dot->kind == minimap::Dot::Kind::Followed;
    if (!followed && perUnit == 0.0f) continue;
    const ImVec2 p(centre.x + dot->position.x * perUnit, centre.y - dot->position.y * perUnit);
    if (dot->kind == minimap::Dot::Kind::Beyond) {
      PaintPointer(centre, p, scale, list);
      continue;
    }
    list.AddCircleFilled(p, kDotRadius * scale, Packed(followed ? kFollowedColor : kEnemyColor, 1));
  }
  list.PopClipRect();
}

// The four arms of the cross, `grow` picture pixels longer and wider on each side.
void Cross(ImDrawList& list, ImVec2 c, float scale, float grow, ImU32 color) {
  const float gap = kCrossGap * scale;
  const float end = (kCrossGap + kCrossArm) * scale + grow;
  const float width = kCrossWidth * scale + 2.0f * grow;
  list.AddLine(ImVec2(c.x - end, c.y), ImVec2(c.x - gap, c.y), color, width);
  list.AddLine(ImVec2(c.x + gap, c.y), ImVec2(c.x + end, c.y), color, width);
  list.AddLine(ImVec2(c.x, c.y - end), ImVec2(c.x, c.y - gap), color, width);
  list.AddLine(ImVec2(c.x, c.y + gap), ImVec2(c.x, c.y + end), color, width);
}

// Four corner brackets that close in on the target from twice their size as the lock builds
// up, yellow until the lock holds and red after; a timed lock shows its progress in a bar below.
void PaintLock(const LockMarker& lock, float scale, ImDrawList& list) {
  const float half = kLockHalf * scale * (2.0f - lock.progress);
  const float arm = kLockCorner * scale;
  const ImU32 color = Packed(lock.locked ? kLockedColor : kLockingColor, 0.95f);
  for (const float sx : {-1.0f, 1.0f}) {
    for (const float sy : {-1.0f, 1.0f}) {
      const ImVec2 corner(lock.centre.x + sx * half, lock.centre.y + sy * half);
      const ImVec2 points[] = {ImVec2(corner.x - sx * arm, corner.y), corner,
                               ImVec2(corner.x, corner.y - sy * arm)};
      list.AddPolyline(points, 3, color, ImDrawFlags_None, kLockWidth * scale);
    }
  }
  if (!lock.timed || lock.locked) return;
  const ImVec2 from(lock.centre.x - half, lock.centre.y + half + kBarHeight * scale);
  const ImVec2 to(lock.centre.x + half, from.y + kBarHeight * scale);
  list.AddRectFilled(from, to, Packed(kCrossShadow, 0.5f));
  list.AddRectFilled(from, ImVec2(from.x + (to.x - from.x) * lock.progress, to.y), color);
}

}  // namespace

void PaintMinimaps(const engine::World& world, const Letterbox& box, ImDrawList& list) {
  for (const minimap::Minimap* map : world.FindBehaviours<minimap::Minimap>()) {
    if (map->Enabled() && UnderEnabledCanvases(map->Object())) {
      PaintMinimap(world, *map, box, list);
    }
  }
}

void PaintWeaponHud(const WeaponHud& hud, const Letterbox& box, ImDrawList& list) {
  const float scale = box.Scale();
  for (const glm::vec2 at : hud.crosshairs) {
    // A dark edge keeps the cross readable over a bright sky.
    Cross(list, ImVec2(at.x, at.y), scale, 1.0f, Packed(kCrossShadow, 0.6f));
    Cross(list, ImVec2(at.x, at.y), scale, 0.0f, Packed(kCrossColor, 0.95f));
  }
  for (const LockMarker& lock : hud.locks) PaintLock(lock, scale, list);
}

}  // namespace render

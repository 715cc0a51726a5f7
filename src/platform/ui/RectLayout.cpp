/*
 * Turns anchors, offsets and sizes into rectangles in reference pixels. RectOf climbs to the root
 * canvas, then places each object within its parent's rect on the way back down. Nothing is
 * cached, so a call costs more the deeper the object sits.
 */
#include "platform/ui/RectLayout.h"

#include <algorithm>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace ui {

ENGINE_REGISTER(RectLayout);

namespace {

// The fractions of the parent's rect where each anchor hangs.
glm::vec2 AnchorPoint(Anchor anchor) {
  switch (anchor) {
    case Anchor::Top:
      return {0.5f, 1.0f};
    case Anchor::Bottom:
      return {0.5f, 0.0f};
    case Anchor::Left:
      return {0.0f, 0.5f};
    case Anchor::Right:
      return {1.0f, 0.5f};
    case Anchor::TopLeft:
      return {0.0f, 1.0f};
    case Anchor::TopRight:
      return {1.0f, 1.0f};
    case Anchor::BottomLeft:
      return {0.0f, 0.0f};
    case Anchor::BottomRight:
      return {1.0f, 0.0f};
    case Anchor::Center:
    case Anchor::Stretch:
      break;
  }
  return {0.5f, 0.5f};
}

}  // namespace

bool Rect::Contains(glm::vec2 point) const {
  return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

Rect PlaceIn(const Rect& parent, Anchor anchor, glm::vec2 offset, glm::vec2 size) {
  // Stretch makes the size a difference from the parent's: -40 by -40 in 1280 by 720 gives 1240 by
  // 680, centred with its corner at (20, 20).
  if (anchor == Anchor::Stretch) size += parent.Size();
  size = glm::max(size, glm::vec2(0.0f));
  const glm::vec2 fraction = AnchorPoint(anchor);
  const glm::vec2 hangsAt = parent.min + fraction * parent.Size() + offset;
  const glm::vec2 min = hangsAt - fraction * size;
  return {min, min + size};
}

Rect RectOf(const engine::SceneObject& object) {
  const engine::SceneObject* parent = object.Parent();
  // The search starts at the parent so that the object's own canvas does not count; a nested
  // canvas is placed like any other object.
  const bool rootCanvas = object.Get<Canvas>() && (!parent || !parent->GetInParent<Canvas>());
  if (rootCanvas || !parent) return {glm::vec2(0.0f), kReferenceSize};
  const Rect parentRect = RectOf(*parent);
  const RectLayout* layout = object.Get<RectLayout>();
  if (!layout) return parentRect;
  return PlaceIn(parentRect, layout->anchor, {layout->x, layout->y},
                 {layout->width, layout->height});
}

}  // namespace ui

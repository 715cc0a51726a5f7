#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace engine {
class SceneObject;
}

namespace ui {

// Every screen is laid out on this canvas; the front end scales it to its window.
inline constexpr glm::vec2 kReferenceSize{1280.0f, 720.0f};

// An axis-aligned rectangle in reference pixels, origin at the bottom left of the canvas, y up.
struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  // Edges included.
  bool Contains(glm::vec2 point) const;
};

// Which point of the parent's rect a rect hangs from; the rect's own point at the same place
// (its top left for TopLeft, its centre for Center) sits there, moved by the layout's x and y.
// Stretch fills the parent instead.
enum class Anchor {
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  Stretch
};
ENGINE_ENUM_NAMES(Anchor, "Center", "Top", "Bottom", "Left", "Right", "TopLeft", "TopRight",
                  "BottomLeft", "BottomRight", "Stretch");

// Where a piece of UI sits within its parent's rect. An object without one fills its parent's
// rect; a canvas fills the reference canvas.
class RectLayout : public engine::Behaviour {
 public:
  Anchor anchor = Anchor::Center;
  float x = 0.0f;         // reference px, right of the anchor point
  float y = 0.0f;         // reference px, above the anchor point
  float width = 100.0f;   // reference px; with Stretch, added to the parent's width
  float height = 100.0f;  // reference px; with Stretch, added to the parent's height

  ENGINE_DESCRIBE(RectLayout) {
    ENGINE_FIELD(anchor);
    ENGINE_FIELD(x);
    ENGINE_FIELD(y);
    ENGINE_FIELD(width);
    ENGINE_FIELD(height);
  }
};

// The rect an anchor, offset and size give within `parent`. Negative sizes count as 0.
Rect PlaceIn(const Rect& parent, Anchor anchor, glm::vec2 offset, glm::vec2 size);

// The object's rect on its canvas, following the layouts of its parents up to the canvas.
Rect RectOf(const engine::SceneObject& object);

}  // namespace ui

#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/RectLayout.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace ui {

class Button;

// One piece of UI on screen: an object with an enabled image, raw image, text or button.
// Transient: valid until objects change.
struct Element {
  engine::SceneObject* object = nullptr;
  Rect rect;
  float groupAlpha = 1.0f;      // the product of the canvas groups' alphas over it, its own too
  bool catchesTouches = false;  // an image, raw image or button not under a non-blocking group
};

// What the screen shows now, in the order it is drawn (later elements over earlier ones): the
// canvases that are not inside another canvas by sort order, each drawn depth first, a parent
// before its children, children in order. Only objects active in the hierarchy under enabled
// canvases take part.
std::vector<Element> ElementsInDrawOrder(const engine::World& world);

// The object a touch at `point` (reference px) lands on: the last element drawn there that
// catches touches. nullptr when it lands on nothing.
engine::SceneObject* TouchTarget(const engine::World& world, glm::vec2 point);

// The button a touch at `point` presses: the nearest button at or above the touch target.
// nullptr when there is none.
Button* ButtonAt(const engine::World& world, glm::vec2 point);

}  // namespace ui

/*
 * Flattens the canvas trees into one list of elements, back to front, and answers touch queries
 * from that list. ElementsInDrawOrder picks and sorts the root canvases, then Walk descends each
 * one, handing rect, alpha and touch blocking down by value so that siblings cannot affect each
 * other. TouchTarget and ButtonAt build the list anew on each call, so no state is kept between
 * calls.
 */
#include "platform/ui/DrawList.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace ui {

namespace {

template <class T>
bool HasEnabled(const engine::SceneObject& object) {
  const T* behaviour = object.Get<T>();
  return behaviour && behaviour->Enabled();
}

// What the walk down one canvas carries from a parent to its children.
struct Inherited {
  Rect parentRect;
  float groupAlpha = 1.0f;
  bool blocks = true;  // no canvas group above says touches pass through
};

// Without a layout the parent's rect passes through unchanged, so plain grouping objects do not
// disturb the placement of what they hold.
Rect LayoutIn(const engine::SceneObject& object, const Rect& parent) {
  const RectLayout* layout = object.Get<RectLayout>();
  if (!layout) return parent;
  return PlaceIn(parent, layout->anchor, {layout->x, layout->y}, {layout->width, layout->height});
}

// A canvas that is not inside another fills the reference canvas, whatever its layout says.
void Walk(engine::SceneObject& object, const Inherited& from, bool rootCanvas,
          std::vector<Element>& out) {
  // Returning before the recursion leaves out the children too, so a child's own flag is enough
  // once the walk has reached it.
  if (!object.ActiveSelf()) return;
  if (const Canvas* canvas = object.Get<Canvas>(); canvas && !canvas->Enabled()) return;
  Inherited mine{rootCanvas ? from.parentRect : LayoutIn(object, from.parentRect), from.groupAlpha,
                 from.blocks};
  if (const CanvasGroup* group = object.Get<CanvasGroup>(); group && group->Enabled()) {
    // Nested groups multiply: 0.5 inside 0.5 leaves 0.25 for the elements below.
    mine.groupAlpha *= group->alpha;
    // Once a group lets touches through, a blocking group further down cannot turn blocking back
    // on.
    mine.blocks = mine.blocks && group->blocksInput;
  }
  const bool catcher =
      HasEnabled<Image>(object) || HasEnabled<RawImage>(object) || HasEnabled<Button>(object);
  if (catcher || HasEnabled<Text>(object)) {
    // Added before the children are walked, so a parent lies beneath them both on screen and in
    // touch tests.
    out.push_back({&object, mine.parentRect, mine.groupAlpha, catcher && mine.blocks});
  }
  for (engine::SceneObject* child : object.Children()) Walk(*child, mine, false, out);
}

}  // namespace

std::vector<Element> ElementsInDrawOrder(const engine::World& world) {
  std::vector<engine::SceneObject*> roots;
  for (Canvas* canvas : world.FindBehaviours<Canvas>()) {
    engine::SceneObject& object = canvas->Object();
    const engine::SceneObject* parent = object.Parent();
    // An object with two canvases is one root, as its first canvas says.
    if (object.Get<Canvas>() == canvas && (!parent || !parent->GetInParent<Canvas>())) {
      roots.push_back(&object);
    }
  }
  // The sort must be stable: roots with equal sortOrder keep the order in which they were
  // collected.
  std::stable_sort(roots.begin(), roots.end(), [](const auto* a, const auto* b) {
    return a->template Get<Canvas>()->sortOrder < b->template Get<Canvas>()->sortOrder;
  });
  std::vector<Element> out;
  const Inherited screen{{glm::vec2(0.0f), kReferenceSize}};
  for (engine::SceneObject* root : roots) Walk(*root, screen, true, out);
  return out;
}

engine::SceneObject* TouchTarget(const engine::World& world, glm::vec2 point) {
  const std::vector<Element> elements = ElementsInDrawOrder(world);
  // Searched from the back, since the last element drawn is the one on top.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (it->catchesTouches && it->rect.Contains(point)) return it->object;
  }
  return nullptr;
}

Button* ButtonAt(const engine::World& world, glm::vec2 point) {
  engine::SceneObject* target = TouchTarget(world, point);
  // A touch on an image inside a button thus counts for that button.
  return target ? target->GetInParent<Button>() : nullptr;
}

}  // namespace ui

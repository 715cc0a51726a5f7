#include "platform/ui/ButtonFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/engine/World.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/RectLayout.h"

namespace ui {

namespace {

// How much a step aside weighs against a step ahead when looking for the next button.
constexpr float kAsideWeight = 2.0f;
// Centres closer than this along the move count as level with the focus, not ahead of it.
constexpr float kAheadAtLeast = 1.0f;
// A button further aside than this many times ahead lies another way: a move to the left does not
// climb to a button high up in a corner.
constexpr float kAsideAtMost = 2.0f;

const engine::SceneObject* ScopeOf(const Button& button) {
  const FocusScope* scope = button.Object().GetInParent<FocusScope>();
  return scope && scope->Enabled() ? &scope->Object() : nullptr;
}

bool Under(const Button& button, const engine::SceneObject& scope) {
  for (const engine::SceneObject* o = &button.Object(); o; o = o->Parent()) {
    if (o == &scope) return true;
  }
  return false;
}

glm::vec2 Direction(FocusMove move) {
  switch (move) {
    case FocusMove::Up:
      return {0.0f, 1.0f};
    case FocusMove::Down:
      return {0.0f, -1.0f};
    case FocusMove::Left:
      return {-1.0f, 0.0f};
    case FocusMove::Right:
      break;
  }
  return {1.0f, 0.0f};
}

Button* NearestMiddle(const std::vector<Button*>& among) {
  const glm::vec2 middle = kReferenceSize * 0.5f;
  Button* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (Button* button : among) {
    const float distance = glm::length(RectOf(button->Object()).Center() - middle);
    if (distance < bestDistance) {
      best = button;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

std::vector<Button*> FocusableButtons(const engine::World& world) {
  std::vector<Button*> pressable;
  const engine::SceneObject* scope = nullptr;
  for (const Element& element : ElementsInDrawOrder(world)) {
    Button* button = element.object->Get<Button>();
    if (!button || !button->CanPress()) continue;
    pressable.push_back(button);
    if (const engine::SceneObject* mine = ScopeOf(*button)) scope = mine;
  }
  if (scope) {
    std::erase_if(pressable, [scope](const Button* b) { return !Under(*b, *scope); });
  }
  return pressable;
}

Button* NearestButton(const std::vector<Button*>& among, const Button& from, FocusMove move) {
  const glm::vec2 at = RectOf(from.Object()).Center();
  const glm::vec2 ahead = Direction(move);
  const glm::vec2 aside(ahead.y, -ahead.x);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* button : among) {
    if (button == &from) continue;
    const glm::vec2 offset = RectOf(button->Object()).Center() - at;
    const float along = glm::dot(offset, ahead);
    const float across = std::abs(glm::dot(offset, aside));
    if (along < kAheadAtLeast || across > kAsideAtMost * along) continue;
    const float score = along + kAsideWeight * across;
    if (score < bestScore) {
      best = button;
      bestScore = score;
    }
  }
  return best;
}

Button* ButtonFocus::Focused(const engine::World& world) {
  if (!shown_) return nullptr;
  const std::vector<Button*> focusable = FocusableButtons(world);
  Button* current = focused_.Get();
  if (std::find(focusable.begin(), focusable.end(), current) == focusable.end()) {
    current = NearestMiddle(focusable);
    focused_ = engine::Ref<Button>(current);
    held_ = false;
  }
  return current;
}

void ButtonFocus::Move(engine::World& world, FocusMove move) {
  if (!shown_) {
    shown_ = true;
    Focused(world);
    return;
  }
  Button* current = Focused(world);
  if (!current) return;
  if (Button* next = NearestButton(FocusableButtons(world), *current, move)) {
    focused_ = engine::Ref<Button>(next);
    // Moving off a held button lets it go unpressed, as dragging off it does.
    held_ = false;
  }
}

void ButtonFocus::Hold(engine::World& world) {
  if (!shown_) {
    shown_ = true;
    Focused(world);
    return;
  }
  held_ = Focused(world) != nullptr;
}

Button* ButtonFocus::Release(engine::World& world) {
  if (!std::exchange(held_, false)) return nullptr;
  // A button that went away while held is not swapped for another one.
  Button* held = focused_.Get();
  if (!held || Focused(world) != held) return nullptr;
  return held->Press() ? held : nullptr;
}

void ButtonFocus::Hide() {
  shown_ = false;
  held_ = false;
}

}  // namespace ui

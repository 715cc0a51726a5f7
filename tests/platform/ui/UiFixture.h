#pragma once

// A world with the UI kit registered and a builder for canvases and laid-out pieces of UI.

#include <string>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"

namespace ui {

class UiTest : public engine::WorldTest {
 public:
  UiTest() { engine::AddRegisteredTypes(registry); }

  engine::SceneObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
    engine::SceneObject& object = world.CreateObject(name);
    object.Add<Canvas>().sortOrder = sortOrder;
    return object;
  }
  // An object laid out in `parent` by anchor, offset and size.
  engine::SceneObject& Place(const std::string& name, engine::SceneObject& parent, Anchor anchor,
                             glm::vec2 offset, glm::vec2 size) {
    engine::SceneObject& object = world.CreateObject(name, &parent);
    RectLayout& layout = object.Add<RectLayout>();
    layout.anchor = anchor;
    layout.x = offset.x;
    layout.y = offset.y;
    layout.width = size.x;
    layout.height = size.y;
    return object;
  }
  // A full-screen panel with an image: it covers everything drawn before it.
  engine::SceneObject& Cover(const std::string& name, engine::SceneObject& parent) {
    engine::SceneObject& panel = Place(name, parent, Anchor::Stretch, {0, 0}, {0, 0});
    panel.Add<Image>();
    return panel;
  }
  // A 200 x 80 button with an image at `offset` from the centre of `parent`.
  Button& MakeButton(const std::string& name, engine::SceneObject& parent, glm::vec2 offset = {}) {
    engine::SceneObject& object = Place(name, parent, Anchor::Center, offset, {200, 80});
    object.Add<Image>();
    return object.Add<Button>();
  }
};

}  // namespace ui

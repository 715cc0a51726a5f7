#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/graphics/Camera.h"

namespace ui {

// The root of a piece of UI: drawn over the screen, or in the world (a bar above a character)
// through `camera`. Disabling it hides everything under it, and nothing under it can be pressed.
// Canvases draw in `sortOrder`, lowest first (equal ones in creation order); a canvas inside
// another draws as part of it.
class Canvas : public engine::Behaviour {
 public:
  engine::Ref<graphics::Camera> camera;  // draws a world-space canvas and aims its pointer events
  int sortOrder = 0;

  ENGINE_DESCRIBE(Canvas) {
    ENGINE_FIELD(camera);
    ENGINE_FIELD(sortOrder);
  }
};

}  // namespace ui

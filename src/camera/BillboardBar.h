#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/graphics/Camera.h"

namespace game {

// Keeps a world-space canvas (a bar above a character) turned the same way as the view camera.
class BillboardBar : public engine::Behaviour {
 public:
  engine::Ref<graphics::Camera> m_Camera;  // the scene's, or the main camera once found

  void OnFrame() override;

  ENGINE_DESCRIBE(BillboardBar) { ENGINE_FIELD(m_Camera); }
};

}  // namespace game

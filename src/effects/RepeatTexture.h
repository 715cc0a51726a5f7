#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/graphics/Renderer.h"

namespace game {

// Scrolls the main texture of its object's renderer upwards at a constant speed.
class RepeatTexture : public engine::Behaviour {
 public:
  float scrollSpeed = 0.0f;  // texture repeats per second
  float offset = 0.0f;       // the vertical offset written this frame
  engine::Ref<graphics::Renderer> _renderer;

  void OnFirstFrame() override;
  void OnFrame() override;

  ENGINE_DESCRIBE(RepeatTexture) {
    ENGINE_FIELD(scrollSpeed);
    ENGINE_FIELD(offset);
    ENGINE_FIELD(_renderer);
  }
};

}  // namespace game

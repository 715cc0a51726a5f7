#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace ui {

// Fades a piece of UI as a whole and decides whether touches on it stop there: the full-screen
// fade panel of a scene is one.
class CanvasGroup : public engine::Behaviour {
 public:
  float alpha = 1.0f;       // 0 transparent .. 1 opaque; multiplies the alpha of what it holds
  bool blocksInput = true;  // touches on it do not reach the controls under it

  ENGINE_DESCRIBE(CanvasGroup) {
    ENGINE_FIELD(alpha);
    ENGINE_FIELD(blocksInput);
  }
};

}  // namespace ui

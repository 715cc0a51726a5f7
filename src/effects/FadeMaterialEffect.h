#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace graphics {
class Renderer;
}

namespace game {

// Fades its object in whenever it becomes enabled: its renderer's materials turn to a
// transparent blend, fade out almost at once, fade back in over 1 s from 0.5 s on, and turn
// opaque again 1.5 s after the enabling. An enabling in the middle of a run starts it over.
class FadeMaterialEffect : public engine::Behaviour {
 public:
  void OnEnabled() override;

  // The two blend switches, written material by material, property by property.
  void SetMatTransparent();
  void SetMaterialOpaque();
  // The fade back in; also the delayed call "VisibleObject".
  void VisibleObject();

  ENGINE_DESCRIBE(FadeMaterialEffect) {
    ENGINE_METHOD(SetMatTransparent);
    ENGINE_METHOD(SetMaterialOpaque);
    ENGINE_METHOD(VisibleObject);
  }

 private:
  graphics::Renderer* OwnRenderer();
};

}  // namespace game

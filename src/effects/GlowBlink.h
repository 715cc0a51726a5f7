#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderer.h"

namespace game {

// Blinks the glow of the first material of a renderer of kind R on its object: the emission
// keyword on for `firstDelay` seconds of game time, off for `secondDelay`, over and over. What
// starts the blinking is up to the behaviour built on it.
template <class R>
class GlowBlink : public engine::Behaviour {
 public:
  float firstDelay = 1.0f;   // s with the glow on
  float secondDelay = 1.0f;  // s with the glow off
  engine::Ref<R> skin;

  // One on-off cycle, which starts the next cycle as it ends.
  engine::Routine Glow() {
    if (graphics::Material* material = skin->FirstMaterial()) material->EnableKeyword("_EMISSION");
    co_await engine::Seconds(firstDelay);
    if (graphics::Material* material = skin->FirstMaterial()) {
      material->DisableKeyword("_EMISSION");
    }
    co_await engine::Seconds(secondDelay);
    StartRoutine(Glow());
  }

  ENGINE_DESCRIBE(GlowBlink) {
    ENGINE_FIELD(firstDelay).Positive();
    ENGINE_FIELD(secondDelay).Positive();
    ENGINE_FIELD(skin);
  }

 protected:
  // Finds the renderer and starts blinking; an object without one is reported, not blinked.
  void FindSkinAndGlow(const char* behaviour, const char* renderer) {
    skin = Object().template Get<R>();
    if (!skin) {
      GetWorld().LogError(std::string(behaviour) + " on '" + Object().Name() + "' found no " +
                          renderer + " on its object");
      return;
    }
    StartRoutine(Glow());
  }
};

}  // namespace game

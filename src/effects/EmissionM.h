#pragma once

#include "effects/GlowBlink.h"
#include "platform/graphics/MeshRenderer.h"

namespace game {

// Blinks the glow of its object's mesh renderer; every enabling starts a fresh cycle, glow on.
class EmissionM : public GlowBlink<graphics::MeshRenderer> {
 public:
  void OnEnabled() override;
};

}  // namespace game

#pragma once

#include "effects/GlowBlink.h"
#include "platform/graphics/SkinnedMeshRenderer.h"

namespace game {

// Blinks the glow of its object's skinned mesh renderer, from its first frame on.
class EmissionSM : public GlowBlink<graphics::SkinnedMeshRenderer> {
 public:
  void OnFirstFrame() override;
};

}  // namespace game

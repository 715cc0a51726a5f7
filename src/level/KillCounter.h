#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"

namespace game {

// The HUD's kill count: "kills / needed" for the mode's current level, every frame; just the
// kills where the level has no threshold (the boss stage, a stored level outside 1 to 6).
class KillCounter : public engine::Behaviour {
 public:
  engine::Ref<ui::Text> text;

  void OnFrame() override;

  ENGINE_DESCRIBE(KillCounter) { ENGINE_FIELD(text); }
};

}  // namespace game

#pragma once

#include "platform/engine/Behaviour.h"

namespace game {

// Reveals a screen as it opens: on its first frame it asks the scene's fade (FadeScript.Static)
// for a fade-out, for the screens whose own code never does. Nothing when the scene has no fade.
class FadeOnStart : public engine::Behaviour {
 public:
  void OnFirstFrame() override;
};

}  // namespace game

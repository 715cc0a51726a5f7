#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace game {

// Asks the app-open ad module to load an app-open ad on its first frame, and to show it on
// request (for UI controls; no game code calls it).
class OpenAppDemoScript : public engine::Behaviour {
 public:
  void OnFirstFrame() override;
  void ShowOpenAppAd();

  ENGINE_DESCRIBE(OpenAppDemoScript) { ENGINE_METHOD(ShowOpenAppAd); }
};

}  // namespace game

#pragma once

#include "menus/ScreenFade.h"

namespace game {

// The slower twin of `FadeScript` (1.5 s) on the canvas of the character switch.
class SwitchFadeScript : public ScreenFade {
 public:
  static engine::Ref<SwitchFadeScript> Static;

  SwitchFadeScript() : ScreenFade(1.5f) {}
  void OnCreate() override;
};

}  // namespace game

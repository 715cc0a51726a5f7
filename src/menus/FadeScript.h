#pragma once

#include "menus/ScreenFade.h"

namespace game {

// The fade panel of a scene, faded over 0.5 s. Other screens reach it through `Static`.
class FadeScript : public ScreenFade {
 public:
  // The fade of the scene created last; gone once its object is destroyed.
  static engine::Ref<FadeScript> Static;

  FadeScript() : ScreenFade(0.5f) {}
  void OnCreate() override;
};

}  // namespace game

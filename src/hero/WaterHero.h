#pragma once

#include "hero/HeroAssembly.h"

namespace game {

// The water hero's assembly, shown after the story panel; its hand-over brings up the HUD and
// the controls and sets the level up.
class WaterHero final : public HeroAssembly {
 public:
  void StartGame() override;

 protected:
  ItemRange MovedItems(int closeUp) const override;
};

}  // namespace game

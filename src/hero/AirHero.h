#pragma once

#include "hero/HeroAssembly.h"

namespace game {

// The air hero's assembly, shown when the level switches into flight; its hand-over lets the
// level start the flight (HUD, flight controls, jets).
class AirHero final : public HeroAssembly {
 public:
  void StartGame() override;

 protected:
  ItemRange MovedItems(int closeUp) const override;
};

}  // namespace game

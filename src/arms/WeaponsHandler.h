#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/weapons/Launcher.h"

namespace game {

// The level's switch for the weapon HUD: the crosshairs of the hero's launchers and the lock-on
// markers of the second one, for the ground launchers (ShowHUD/HideHUD) and the flight launchers
// (ShowHUDP/HideHUDP). The lists are scene data; an entry whose launcher is gone is passed over.
class WeaponsHandler : public engine::Behaviour {
 public:
  std::vector<engine::Ref<weapons::GroundLauncher>> weapons;
  std::vector<engine::Ref<weapons::FlightLauncher>> weaponsP;

  // The level's weapon HUD, from the handler's first frame on.
  static engine::Ref<WeaponsHandler> Static;

  void OnFirstFrame() override;

  void ShowHUD();
  void HideHUD();
  void ShowHUDP();
  void HideHUDP();

  ENGINE_DESCRIBE(WeaponsHandler) {
    ENGINE_FIELD(weapons);
    ENGINE_FIELD(weaponsP);
    ENGINE_METHOD(ShowHUD);
    ENGINE_METHOD(HideHUD);
    ENGINE_METHOD(ShowHUDP);
    ENGINE_METHOD(HideHUDP);
  }
};

}  // namespace game

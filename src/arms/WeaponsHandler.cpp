#include "arms/WeaponsHandler.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(WeaponsHandler);

engine::Ref<WeaponsHandler> WeaponsHandler::Static;

namespace {

// Every crosshair, then the lock-on markers of entry 1 only; the others keep theirs. The
// launchers ride on the hero and go with it when it dies, while the level still switches the HUD
// off: an entry that is gone is passed over.
template <class L>
void SetHud(const std::vector<engine::Ref<L>>& launchers, bool shown) {
  for (const engine::Ref<L>& launcher : launchers) {
    if (L* live = launcher.Get()) live->ShowCrosshair = shown;
  }
  if (launchers.size() < 2) return;
  if (L* second = launchers[1].Get()) second->ShowHUD = shown;
}

}  // namespace

void WeaponsHandler::OnFirstFrame() {
  Static = engine::Ref<WeaponsHandler>(this);
}

void WeaponsHandler::ShowHUD() {
  SetHud(weapons, true);
}
void WeaponsHandler::HideHUD() {
  SetHud(weapons, false);
}
void WeaponsHandler::ShowHUDP() {
  SetHud(weaponsP, true);
}
void WeaponsHandler::HideHUDP() {
  SetHud(weaponsP, false);
}

}  // namespace game

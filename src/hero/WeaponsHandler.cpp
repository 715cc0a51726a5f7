#include "hero/WeaponsHandler.h"

#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(WeaponsHandler);

engine::Ref<WeaponsHandler> WeaponsHandler::Static;

namespace {

// Every crosshair, then the lock-on markers of entry 1 only; the others keep theirs.
template <class L>
void SetHud(const std::vector<engine::Ref<L>>& launchers, bool shown) {
  for (const engine::Ref<L>& launcher : launchers) launcher->ShowCrosshair = shown;
  if (launchers.size() >= 2) launchers[1]->ShowHUD = shown;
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

#include "hero/WaterHero.h"

#include <array>
#include <cstddef>

#include "arms/WeaponsHandler.h"
#include "hero/LevelControllerCall.h"
#include "level/GamePlayScript.h"
#include "menus/FadeScript.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"

namespace game {

ENGINE_REGISTER(WaterHero);

namespace {

// The HUD panels of the level screen and its on-screen controls, as the story panel left them.
void ShowPlayScreenAndControls(const GamePlayScript& screen) {
  screen.map->SetActive(true);
  screen.pause->SetActive(true);
  screen.health->SetActive(true);
  if (ui::Canvas* controls = screen.controllsCanvas->Get<ui::Canvas>()) {
    controls->SetEnabled(true);
  } else {
    screen.GetWorld().LogError("WaterHero: GamePlayScript.controllsCanvas '" +
                               screen.controllsCanvas->Name() + "' has no Canvas");
  }
}

}  // namespace

// One item in each of the first two close-ups, then two.
HeroAssembly::ItemRange WaterHero::MovedItems(int closeUp) const {
  static constexpr std::array<ItemRange, kCloseUps> kItems = {{{0, 1}, {1, 1}, {2, 2}, {4, 2}}};
  return kItems[static_cast<std::size_t>(closeUp)];
}

void WaterHero::StartGame() {
  if (const GamePlayScript* screen = GamePlayScript::Static.Get())
    ShowPlayScreenAndControls(*screen);
  CallLevelController("SetInitial");
  if (WeaponsHandler* hud = WeaponsHandler::Static.Get()) hud->ShowHUD();
  if (FadeScript* fade = FadeScript::Static.Get()) fade->FadeOut();
  EndSequence();
}

}  // namespace game

#include "app/ControlsShown.h"

#include "core/GameManager.h"
#include "core/ResetVariables.h"
#include "hero/BikeRide.h"
#include "level/GamePlayScript.h"
#include "level/Game_Controller.h"
#include "menus/FadeScript.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace app {

namespace {

// The level's player is on the motorbike, which has no jump.
bool PlayerRides() {
  const game::Game_Controller* controller = game::Game_Controller::Static.Get();
  const engine::SceneObject* player = controller ? controller->Player.Get() : nullptr;
  return player && player->Get<game::BikeRide>();
}

bool FlyButtonShowing() {
  const game::Game_Controller* controller = game::Game_Controller::Static.Get();
  const engine::SceneObject* button = controller ? controller->flyButton.Get() : nullptr;
  return button && button->ActiveInHierarchy();
}

// A level scene is loaded: it holds a ResetVariables on an active object.
bool InLevel(const engine::World& world) {
  // The static reference is shared by all worlds, so the object's own world is compared with the
  // one asked about.
  const game::ResetVariables* level = game::ResetVariables::Static.Get();
  return level && &level->GetWorld() == &world && level->Object().ActiveInHierarchy();
}

bool Showing(const engine::ObjectRef& panel) {
  const engine::SceneObject* object = panel.Get();
  return object && object->ActiveInHierarchy();
}

// The fade panel of the level darkens the picture: a thumb cannot see the game under it, so no
// controls on top of it either, until the fade has all but cleared.
bool Faded(const engine::World& world) {
  constexpr float kSeeThrough = 0.1f;
  const game::FadeScript* fade = game::FadeScript::Static.Get();
  if (!fade || &fade->GetWorld() != &world) return false;
  const ui::CanvasGroup* panel = fade->fadeImg.Get();
  return panel && panel->Object().ActiveInHierarchy() && panel->alpha > kSeeThrough;
}

}  // namespace

bool OnScreenControlsShown(const engine::World& world) {
  if (world.Time().timeScale == 0.0f || !InLevel(world)) return false;
  const game::GamePlayScript* screen = game::GamePlayScript::Static.Get();
  if (Faded(world)) return false;
  if (screen && (Showing(screen->loading) || Showing(screen->loadingAd))) return false;
  const engine::SceneObject* controls = screen ? screen->controllsCanvas.Get() : nullptr;
  if (!controls) return true;
  const ui::Canvas* canvas = controls->Get<ui::Canvas>();
  return controls->ActiveInHierarchy() && (!canvas || canvas->Enabled());
}

std::vector<std::string> UnusedOnScreenButtons() {
  const game::GameManager& state = game::GameManager::Instance();
  std::vector<std::string> unused;
  // A land hero on the motorbike gets "Fly" and "Jump" here, and keeps "Switch" to turn back.
  if (!state.isAirHero || !FlyButtonShowing()) unused.emplace_back("Fly");
  if (!state.isLandHero) unused.emplace_back("Switch");
  if (state.isFly || PlayerRides()) unused.emplace_back("Jump");
  return unused;
}

ControlsInUse OnScreenControlsInUse(const engine::World& world) {
  // The list is empty here too, so read `hidden` only when `shown` is true.
  if (!OnScreenControlsShown(world)) return {};
  return {true, UnusedOnScreenButtons()};
}

}  // namespace app

/*
 * Decides from the level's live objects and the session state whether the on-screen controls show
 * and which buttons to leave out. OnScreenControlsInUse joins the two answers for a frame, asking
 * for the unused buttons only once the controls are known to show.
 */
#include "app/ControlsShown.h"

#include "core/GameManager.h"
#include "core/ResetVariables.h"
#include "hero/BikeRide.h"
#include "level/GamePlayScript.h"
#include "level/Game_Controller.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"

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

}  // namespace

bool OnScreenControlsShown(const engine::World& world) {
  if (world.Time().timeScale == 0.0f || !InLevel(world)) return false;
  const game::GamePlayScript* screen = game::GamePlayScript::Static.Get();
  const engine::SceneObject* controls = screen ? screen->controllsCanvas.Get() : nullptr;
  // A level without a controls canvas object still shows the controls; only one that is inactive
  // or disabled hides them.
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

/*
 * Prepares the scene for the level number stored for the current mode, then serves as the hub
 * through which other behaviours reach the hero. Land and air are set up as soon as the object is
 * created. Flight is switched on in two stages: EnableFlyMode hides the screen's panels and
 * activates the assembly sequence, and StartFly brings them back with the flight HUD and enables
 * the jet spawner. Both rely on the gameplay screen and the air objects found through their Static
 * references, which must exist by then.
 */
#include "level/Game_Controller.h"

#include <initializer_list>
#include <string>

#include "arms/IKControl.h"
#include "arms/IKHandler.h"
#include "arms/WeaponsHandler.h"
#include "core/GameManager.h"
#include "core/GameModes.h"
#include "core/ProgressStore.h"
#include "enemies/JetSpawner.h"
#include "level/AirObjects.h"
#include "level/GamePlayScript.h"
#include "level/ModeLevels.h"
#include "menus/FadeScript.h"
#include "menus/MenuSteps.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/minimap/Minimap.h"
#include "platform/ui/Canvas.h"
#include "platform/weapons/WeaponController.h"

namespace game {

ENGINE_REGISTER(Game_Controller);

engine::Ref<Game_Controller> Game_Controller::Static;

void Game_Controller::OnCreate() {
  Static = this;
  const int mode = GameManager::Instance().Mode;
  // The water level sets up when its hero's assembly hands over; the boss stage never does.
  if (mode == kLandMode || mode == kAirMode) SetInitial();
}

void Game_Controller::OnFirstFrame() {
  KeepScreenAwake(GetWorld());
}

// A stored level outside 1 to 6 (Next stores 7 after the last) has no entries: nothing is set up.
void Game_Controller::SetInitial() {
  const int mode = GameManager::Instance().Mode;
  const std::optional<int> level = CurrentLevel(mode);
  if (!level) return;
  if (engine::SceneObject* group = LevelEntry(LPlay, "LPlay", *level)) group->SetActive(true);
  if (engine::SceneObject* marker = LevelEntry(LevelPositions, "LevelPositions", *level)) {
    const engine::Transform& place = marker->GetTransform();
    PositonPlayer(*Player, place.LocalPosition(), place.LocalEulerAngles());
  }
  if (mode == kLandMode && *level == kLevelsPerMode) city->SetActive(false);
}

// The marker's local position, but its local angles as world angles: the hero faces the same way
// whatever its parent's rotation.
void Game_Controller::PositonPlayer(engine::SceneObject& obj, glm::vec3 pos, glm::vec3 rot) {
  obj.GetTransform().SetLocalPosition(pos);
  obj.GetTransform().SetEulerAngles(rot);
}

engine::SceneObject* Game_Controller::LevelEntry(const std::vector<engine::ObjectRef>& list,
                                                 const char* field, int level) const {
  const std::optional<size_t> index = LevelIndex(level);
  if (!index) return nullptr;
  // A list that is too short and an entry without an object both end as nullptr and give the same
  // error line. For level 6 the list must hold at least six entries.
  engine::SceneObject* entry = *index < list.size() ? list[*index].Get() : nullptr;
  if (!entry) {
    GetWorld().LogError("Game_Controller." + std::string(field) + " has no object for level " +
                        std::to_string(level));
  }
  return entry;
}

// Looks at Player anew on each call, since the hero object can be replaced. The error line is
// written only when Player names an object, because it quotes that object's name.
template <class T>
T* Game_Controller::OnPlayer(const char* what) const {
  T* component = Player->Get<T>();
  if (!component && Player) {
    GetWorld().LogError("Game_Controller.Player: '" + Player->Name() + "' has no " + what);
  }
  return component;
}

void Game_Controller::ShowLevelHud(bool shown) {
  GamePlayScript& screen = *GamePlayScript::Static;
  screen.map->SetActive(shown);
  // Hiding the pause button also makes GamePlayScript::CanPause refuse, so the back key cannot
  // pause while the panels are away.
  screen.pause->SetActive(shown);
  screen.health->SetActive(shown);
  if (auto* controls = screen.controllsCanvas->Get<ui::Canvas>()) controls->SetEnabled(shown);
}

void Game_Controller::EnableFlyMode() {
  GameManager::Instance().isFly = true;
  FirstTimeFly();
  AirObjects::Static->joystick->SetActive(false);
  SetAllActive(AirHeroObjects, true);
  if (auto* ik = OnPlayer<IKControl>("IKControl")) {
    ik->ikActive = true;
    const IKHandler& hands = *IKHandler::Static;
    // An empty list leaves the hand's present target in place.
    if (!hands.RightIks.empty()) ik->IKPoints.rightHand = hands.RightIks.front();
    if (!hands.LeftIks.empty()) ik->IKPoints.leftHand = hands.LeftIks.front();
  }
  // A hero without this controller, or a controller without a launcher at 0, skips only this step;
  // the flight flag and objects are already switched.
  if (auto* guns = OnPlayer<weapons::FlightWeaponController>("flight weapon controller")) {
    if (weapons::FlightLauncher* first = guns->At(0)) {
      first->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
  }
}

// Hides the fly button, so flight is switched on once per level.
void Game_Controller::FirstTimeFly() {
  ShowLevelHud(false);
  flyButton->SetActive(false);
  city->SetActive(false);
  StartAnimation->SetActive(true);
}

// Leaves the HUD panels, the fly button and the city as flight left them.
void Game_Controller::DisableFlyMode() {
  GameManager::Instance().isFly = false;
  AirObjects::Static->joystick->SetActive(true);
  SetAllActive(AirHeroObjects, false);
  if (auto* ik = OnPlayer<IKControl>("IKControl")) ik->ikActive = false;
  if (auto* guns = OnPlayer<weapons::FlightWeaponController>("flight weapon controller")) {
    for (int i : {0, 1}) {
      // Only the crosshairs of launchers 0 and 1 are turned off, and a missing launcher is passed
      // over.
      if (weapons::FlightLauncher* launcher = guns->At(i)) launcher->ShowCrosshair = false;
    }
  }
}

void Game_Controller::StartFly() {
  FadeScript::Static->FadeOut();
  AirObjects::Static->EnableObjects();
  ShowLevelHud(true);
  WeaponsHandler::Static->ShowHUDP();
  if (auto* minimap = GamePlayScript::Static->map->Get<minimap::Minimap>()) {
    minimap->settings.layerMask = minimap::MinimapSettings::kNoLayers;
  }
  // Level 4, for instance, looks for its spawner on the group at LPlay[3]. The stored air level is
  // read directly rather than through the session's mode, so this step fits the air levels alone.
  if (engine::SceneObject* group =
          LevelEntry(LPlay, "LPlay", ProgressStore::GetCurrentLevelNumberM2())) {
    if (auto* jets = group->Get<JetSpawner>()) {
      jets->Enabled = true;
    } else {
      GetWorld().LogError("Game_Controller: the level group '" + group->Name() +
                          "' has no JetSpawner");
    }
  }
}

}  // namespace game

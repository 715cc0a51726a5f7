/*
 * Swaps the playable character in one call. Switch first checks the scene data, then clears the
 * HUD and controls, hands health over, deactivates the old objects and activates the new ones, and
 * finally points the level and minimap at the new character and puts it where the old one stood.
 * The helpers dereference entry 1 of both lists unchecked, so they may run only after that check
 * has passed.
 */
#include "hero/Switching.h"

#include "arms/WeaponsHandler.h"
#include "level/GamePlayScript.h"
#include "level/Game_Controller.h"
#include "menus/SwitchFadeScript.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/minimap/Minimap.h"
#include "platform/weapons/GroundDamageReceiver.h"

namespace game {

ENGINE_REGISTER(Switching);

namespace {

// Null when the list has fewer than two entries, entry 1 is empty, or its object carries no
// receiver.
weapons::GroundDamageReceiver* HealthOf(const std::vector<engine::ObjectRef>& objects) {
  engine::SceneObject* character = objects.size() >= 2 ? objects[1].Get() : nullptr;
  return character ? character->Get<weapons::GroundDamageReceiver>() : nullptr;
}

void SetAllActive(const std::vector<engine::ObjectRef>& objects, bool active) {
  for (const engine::ObjectRef& object : objects) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
  }
}

}  // namespace

std::string Switching::MissingSceneData() const {
  if (!HealthOf(switchingObjects)) return "switchingObjects entry 1 has no GroundDamageReceiver";
  if (!HealthOf(otherObjects)) return "otherObjects entry 1 has no GroundDamageReceiver";
  return "";
}

void Switching::Switch() {
  // Checked before anything changes, so a failed switch leaves the old character playing with its
  // HUD intact.
  if (const std::string missing = MissingSceneData(); !missing.empty()) {
    GetWorld().LogError("Switching on '" + Object().Name() + "': " + missing +
                        "; the switch does not happen");
    return;
  }
  if (WeaponsHandler* hud = WeaponsHandler::Static.Get()) hud->HideHUD();
  if (ui::Canvas* canvas = switchCanvas.Get()) {
    if (auto* fade = canvas->Object().Get<SwitchFadeScript>()) fade->FadeOut();
  }
  HidePlayScreen();
  if (ui::Canvas* controls = otherCanvas.Get()) controls->SetEnabled(false);
  SetPlayerHealth();
  // Old objects go off before new ones come on, so an object in both lists ends up active.
  SetAllActive(otherObjects, false);
  // Set before activation, so the new character is never active without it;
  // Transformation::StartGame clears it at the hand-over.
  HealthOf(switchingObjects)->isSwitch = true;
  SetAllActive(switchingObjects, true);
  SetPlayerTarget();
  TakeThePlace();
}

void Switching::HidePlayScreen() {
  const GamePlayScript* screen = GamePlayScript::Static.Get();
  if (!screen) return;
  for (const engine::ObjectRef& panel : {screen->map, screen->pause, screen->health}) {
    if (engine::SceneObject* object = panel.Get()) object->SetActive(false);
  }
}

void Switching::SetPlayerHealth() {
  // The number is copied unscaled: 40 left on the old character gives 40 on the new one.
  HealthOf(switchingObjects)->HP = HealthOf(otherObjects)->HP;
}

void Switching::SetPlayerTarget() {
  // Transformation::StartGame finds the receiver whose isSwitch it clears through this Player.
  if (Game_Controller* level = Game_Controller::Static.Get()) level->Player = switchingObjects[1];
  const GamePlayScript* screen = GamePlayScript::Static.Get();
  engine::SceneObject* map = screen ? screen->map.Get() : nullptr;
  // The map was hidden a moment ago.
  if (auto* minimap = map ? map->GetInChildren<minimap::Minimap>(true) : nullptr) {
    minimap->target = switchingObjects[1];
  }
}

void Switching::TakeThePlace() {
  // Local values are copied, so both characters match in the world only if their parents'
  // transforms do.
  const engine::Transform& from = otherObjects[1]->GetTransform();
  engine::Transform& to = switchingObjects[1]->GetTransform();
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalEulerAngles(from.LocalEulerAngles());
}

}  // namespace game

/*
 * Runs the cut-scene between two activations of its object. Enabling checks the scene data,
 * records the starting positions and lets the subclass start the moves through FirstObjectSetup;
 * StartGame later returns the screen to play and deactivates the hierarchy. Disabling restores the
 * recorded positions, so a replay starts from the same pose.
 */
#include "hero/Transformation.h"

#include <string>

#include "arms/WeaponsHandler.h"
#include "level/GamePlayScript.h"
#include "level/Game_Controller.h"
#include "menus/FadeScript.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/weapons/GroundDamageReceiver.h"

namespace game {

namespace {

// The size test comes first to keep the indexing in range; entries past the second are ignored.
bool HoldsTwo(const std::vector<engine::ObjectRef>& parts) {
  return parts.size() >= 2 && parts[0] && parts[1];
}

glm::vec3 LocalPositionOf(const engine::ObjectRef& object) {
  return object->GetTransform().LocalPosition();
}

void SetLocalPositionOf(const engine::ObjectRef& object, glm::vec3 position) {
  object->GetTransform().SetLocalPosition(position);
}

void ShowPlayScreen(const GamePlayScript& screen) {
  screen.map->SetActive(true);
  screen.pause->SetActive(true);
  screen.health->SetActive(true);
}

}  // namespace

void Transformation::OnEnabled() {
  // Remembered for OnDisabled, which after a failed start would otherwise dereference absent parts
  // and write back positions never recorded.
  ready_ = SceneDataReady();
  if (!ready_) {
    ReportSceneData();
    return;
  }
  // Recorded before FirstObjectSetup, which starts moving these parts.
  tempPos1 = LocalPositionOf(newParts[0]);
  tempPos2 = LocalPositionOf(newParts[1]);
  camPos = LocalPositionOf(cam);
  FirstObjectSetup();
}

void Transformation::OnDisabled() {
  if (ready_) RestorePose();
}

bool Transformation::SceneDataReady() const {
  return HoldsTwo(newParts) && HoldsTwo(oldParts) && cam;
}

void Transformation::ReportSceneData() const {
  // Tests in the order of SceneDataReady and names only the first failure: with newParts and cam
  // both unset, the line mentions newParts.
  std::string what = !HoldsTwo(newParts)   ? "newParts needs two objects"
                     : !HoldsTwo(oldParts) ? "oldParts needs two objects"
                                           : "cam is not set";
  GetWorld().LogError(Where() + what + "; the sequence does not play");
}

std::string Transformation::Where() const {
  const engine::TypeInfo* type = Type();
  return (type ? type->name : std::string("Transformation")) + " on '" + Object().Name() + "': ";
}

void Transformation::MovePart(size_t index, float delay, float time) {
  // Read once, when the move is set up, so later motion of the old part does not shift the goal.
  // With HeroToBike's times, a 1.8 s delay and a 1 s glide, a part arrives at 2.8 s, well before
  // the hand-over at 4.5 s.
  const glm::vec3 target = LocalPositionOf(oldParts[index]);
  tween::Tweens::Of(GetWorld())
      .MoveTo(*newParts[index], {{"position", target},
                                 {"delay", delay},
                                 {"time", time},
                                 {"islocal", true},
                                 {"easeType", "easeOutSine"}});
}

void Transformation::RestorePose() {
  tween::Tweens& tweens = tween::Tweens::Of(GetWorld());
  SetLocalPositionOf(newParts[0], tempPos1);
  // Without the stop, a glide still waiting or running would carry the part away from the restored
  // position.
  tweens.Stop(*newParts[0]);
  SetLocalPositionOf(newParts[1], tempPos2);
  tweens.Stop(*newParts[1]);
  SetLocalPositionOf(cam, camPos);
  // A cut-scene hidden before its hand-over must not hand over later, nor early on its replay.
  CancelAllCalls();
}

void Transformation::StartGame() {
  if (FadeScript* fade = FadeScript::Static.Get()) fade->FadeOut();
  if (const GamePlayScript* screen = GamePlayScript::Static.Get()) ShowPlayScreen(*screen);
  if (WeaponsHandler* hud = WeaponsHandler::Static.Get()) hud->ShowHUD();
  // A canvas that is unset or has no Canvas costs only an error line; the rest of the hand-over
  // still runs.
  if (ui::Canvas* controls = canvas ? canvas->Get<ui::Canvas>() : nullptr) {
    controls->SetEnabled(true);
  } else {
    GetWorld().LogError(Where() + "canvas has no Canvas");
  }
  const Game_Controller* level = Game_Controller::Static.Get();
  if (engine::SceneObject* player = level ? level->Player.Get() : nullptr) {
    if (auto* health = player->Get<weapons::GroundDamageReceiver>()) health->isSwitch = false;
  }
  // Comes last because it switches off this object too, which leads to OnDisabled and RestorePose.
  Object().Root().SetActive(false);
}

}  // namespace game

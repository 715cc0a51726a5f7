#include "level/WaterCollision.h"

#include "arms/WeaponsHandler.h"
#include "core/GameManager.h"
#include "level/GamePlayScript.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"

namespace game {

ENGINE_REGISTER(WaterCollision);

void WaterCollision::OnFirstFrame() {
  once = false;
}

void WaterCollision::OnTriggerEnter(engine::SceneObject& other) {
  if (!other.CompareTag("Player") || once) return;
  // A declared win stands: its popup waits on the game clock, which a fail would stop for good.
  if (GameManager::Instance().win) return;
  once = true;
  GamePlayScript* screen = GamePlayScript::Static.Get();
  if (screen) screen->ZeroAlphaImage->SetActive(true);
  if (WeaponsHandler* hud = WeaponsHandler::Static.Get()) hud->HideHUD();
  if (screen) screen->LevelFail();
}

}  // namespace game

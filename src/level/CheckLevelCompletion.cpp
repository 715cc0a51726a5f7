/*
 * Polls the win condition once a frame and ends a won level in two steps, each of which may run as
 * a delayed call by name. CheckForLevelWin decides, SetBool records the win both in this object
 * and in the shared session, and GameWin passes control to the gameplay screen. The session's
 * gameover flag is tested before the decision and again before the hand-over.
 */
#include "level/CheckLevelCompletion.h"

#include "arms/WeaponsHandler.h"
#include "core/GameManager.h"
#include "level/GamePlayScript.h"
#include "level/ModeLevels.h"
#include "level/WinTable.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"

namespace game {

ENGINE_REGISTER(CheckLevelCompletion);

void CheckLevelCompletion::OnFirstFrame() {
  gameWin = false;
  gameLoseHostage = false;
}

void CheckLevelCompletion::OnFrame() {
  CheckForLevelWin();
}

void CheckLevelCompletion::CheckForLevelWin() {
  const GameManager& session = GameManager::Instance();
  const std::optional<int> level = CurrentLevel(session.Mode);
  if (!level) return;
  const std::optional<int> threshold = WinThreshold(session.Mode, *level);
  if (!threshold || session.EnemyCounter < *threshold || gameWin || session.gameover) return;
  const float delay = WinDeclarationDelay(session.Mode, *level);
  if (delay <= 0.0f) {
    SetBool();
  } else if (!HasPendingCall("SetBool")) {
    // The pending-call test keeps later frames from queuing it again while the delay runs.
    CallAfter("SetBool", delay);
  }
}

void CheckLevelCompletion::SetBool() {
  gameWin = true;
  GameManager::Instance().win = true;
  if (GamePlayScript* screen = GamePlayScript::Static.Get())
    screen->ZeroAlphaImage->SetActive(true);
  if (WeaponsHandler* hud = WeaponsHandler::Static.Get()) {
    hud->HideHUD();
    hud->HideHUDP();
  }
  CallAfter("GameWin", kHandOverDelay);
}

void CheckLevelCompletion::GameWin() {
  if (GameManager::Instance().gameover) return;
  if (GamePlayScript* screen = GamePlayScript::Static.Get()) screen->LevelWin();
}

}  // namespace game

/*
 * Puts the session state in GameManager back to its start-of-level values as the scene's objects
 * are created, and picks the hero flags from the session's mode. Mode is only read here, so it has
 * to be set before the level scene is made.
 */
#include "core/ResetVariables.h"

#include "core/GameManager.h"
#include "core/GameModes.h"
#include "platform/engine/RegisteredTypes.h"

namespace game {

ENGINE_REGISTER(ResetVariables);

engine::Ref<ResetVariables> ResetVariables::Static;

void ResetVariables::OnCreate() {
  Static = this;
  GameManager& state = GameManager::Instance();
  state.gameover = false;
  state.win = false;
  state.timeover = false;
  state.Fade = false;

  state.timeCounter = 400.0f;
  state.MobileController = true;
  state.zoomState = false;
  state.AIM_SMOOTH = 43.0f;

  state.TotalEnemies = 0;
  state.EnemyCounter = 0;
  state.jetCounter = 0;

  // A mode outside 1 to 3 leaves the hero flags as the previous level left them.
  switch (state.Mode) {
    case kLandMode:
      state.isLandHero = true;
      state.isAirHero = false;
      state.isWaterHero = false;
      break;
    case kAirMode:
      state.isLandHero = false;
      state.isAirHero = true;
      state.isWaterHero = false;
      break;
    case kWaterMode:
      state.isLandHero = false;
      state.isAirHero = false;
      state.isWaterHero = true;
      break;
    default:
      break;
  }

  // Outside the switch, so flying is cleared in every mode, the boss stage included.
  state.isFly = false;
}

}  // namespace game

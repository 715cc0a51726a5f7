#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace game {

// The level's win rule: every frame it compares the session's kill count with the threshold of
// the mode's current level (WinTable). Reaching it declares the win (session won, overlay up,
// weapon HUD hidden) and 3 s of game time later hands over to the gameplay screen's LevelWin. The
// boss level of land and air waits 3 s before declaring. A failed level is never won; a mode or
// level without a threshold never is either.
class CheckLevelCompletion : public engine::Behaviour {
 public:
  static constexpr float kHandOverDelay = 3.0f;  // s of game time from the declaration to LevelWin

  void OnFirstFrame() override;
  void OnFrame() override;

  ENGINE_DESCRIBE(CheckLevelCompletion) {
    ENGINE_METHOD(SetBool);
    ENGINE_METHOD(GameWin);
  }

 private:
  void CheckForLevelWin();
  // Declares the win; at once, or as the delayed call "SetBool".
  void SetBool();
  // The delayed call "GameWin": the gameplay screen takes over unless the level failed meanwhile.
  void GameWin();

  bool gameWin = false;
  bool gameLoseHostage = false;  // no rule reads it
};

}  // namespace game

#pragma once

#include "core/GameModes.h"

namespace game {

// The one shared record of the running game: the selected mode, how the current level is going
// and the hero of the current level. Never saved; see ProgressStore for what outlives a run.
// Created with these code defaults on first use and kept for the whole run; ResetVariables puts
// the per-level fields back when a level scene loads. Main thread only.
class GameManager {
 public:
  static GameManager& Instance();

  // One record: a copy would be edited in vain.
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // Puts the one instance back to its code defaults, as at the start of a run. Tests use it to
  // start each case from a fresh run; the game itself never calls it.
  static void ResetInstanceForTests();

  bool gameover = false;
  bool timeover = false;
  bool win = false;
  bool b_ExitDialogEnable = false;
  bool Fade = false;
  float timeCounter = 10.0f;
  bool tag = false;
  bool onetime = true;
  bool MobileController = true;
  bool zoomState = false;
  float AIM_SMOOTH = 35.0f;
  int CountForRateUs = 0;
  int Mode = kWaterMode;
  int TotalEnemies = 0;
  int EnemyCounter = 0;
  bool isBossLevelUnlocked = false;
  bool isAirHero = false;
  bool isLandHero = false;
  bool isWaterHero = false;
  bool isFly = false;
  int jetCounter = 0;
  bool startGameplay = false;

 private:
  GameManager() = default;
  // Only the reset for tests assigns, and only a fresh record.
  GameManager& operator=(GameManager&&) = default;
  static GameManager* instance;
};

}  // namespace game

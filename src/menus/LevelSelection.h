#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneSource.h"

namespace game {

// The screen of "2_LevelSelection": the level panel of the session's mode, the locks of every
// level the progress store has unlocked opened, the level played last outlined. The first visit
// writes the starting progress (land level 1 open, all air and water levels open). Start refuses
// a locked level; for an open one it stores the level as the mode's current level, shows a
// loading panel, asks for an interstitial at 2 s and loads the mode's level scene in the
// background from 4 s. Back, or the back key, returns to "1_ModeSelection".
class LevelSelection : public engine::Behaviour {
 public:
  std::shared_ptr<const engine::LoadOperation> bar;  // the load of the level scene, once begun
  std::vector<engine::ObjectRef> modes;              // one level panel per mode, index = mode - 1
  std::vector<engine::ObjectRef> locksM1;
  std::vector<engine::ObjectRef> outlinesM1;
  std::vector<engine::ObjectRef> locksM2;
  std::vector<engine::ObjectRef> outlinesM2;
  std::vector<engine::ObjectRef> locksM3;
  std::vector<engine::ObjectRef> outlinesM3;
  engine::ObjectRef loadingMenu;  // loading panel without a network
  engine::ObjectRef Filling;      // its bar image
  engine::ObjectRef loadingAd;    // loading panel with a network
  engine::ObjectRef FillingAd;    // its bar image
  engine::Ref<audio::AudioSource> click;
  // Optional: shown over the start button while the outlined level is locked, so Start looks
  // unavailable where it would refuse.
  engine::ObjectRef startLocked;

  static constexpr int kLevels = 6;
  static constexpr float kInterstitialDelay = 2.0f;  // s of game time after Start
  static constexpr float kLoadDelay = 4.0f;          // s of game time after Start

  void OnFirstFrame() override;
  void OnFrame() override;

  // Outlines level `num`, 1 to 6; anything else is refused with an error line. A locked level
  // can be outlined: only Start checks the lock.
  void BtnLevel(int num);
  void BtnStart();
  void BtnBack();

  ENGINE_DESCRIBE(LevelSelection) {
    ENGINE_FIELD(modes);
    ENGINE_FIELD(locksM1);
    ENGINE_FIELD(outlinesM1);
    ENGINE_FIELD(locksM2);
    ENGINE_FIELD(outlinesM2);
    ENGINE_FIELD(locksM3);
    ENGINE_FIELD(outlinesM3);
    ENGINE_FIELD(loadingMenu);
    ENGINE_FIELD(Filling);
    ENGINE_FIELD(loadingAd);
    ENGINE_FIELD(FillingAd);
    ENGINE_FIELD(click);
    ENGINE_FIELD(startLocked);
    ENGINE_METHOD(BtnLevel);
    ENGINE_METHOD(BtnStart);
    ENGINE_METHOD(BtnBack);
    ENGINE_METHOD(SetFade);
  }

 private:
  // What the screen does for modes 1 to 3.
  struct ModeTable {
    const char* scene;
    int (*highestUnlocked)();
    int (*current)();
    void (*setCurrent)(int);
    std::vector<engine::ObjectRef> LevelSelection::*locks;
    std::vector<engine::ObjectRef> LevelSelection::*outlines;
  };
  static const ModeTable* TableOf(int mode);

  void SetFade();
  void WriteStartingProgress();
  void OpenLocks();
  void ShowWhetherStartable();
  void StartLoading(const std::string& scene);
  engine::Routine AdRoutine();
  engine::Routine LoadRoutine(std::string scene);

  bool isOk = false;
  int levelNum = 1;
  bool loading_ = false;  // Start was taken; later presses are ignored
};

}  // namespace game

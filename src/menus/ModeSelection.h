#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneSource.h"

namespace game {

// The screen of "1_ModeSelection": four entries (land, air, water, the boss stage). Choosing one
// outlines it and lets its light bar fill; Select writes the mode into the session state, shows a
// loading panel, asks for an interstitial at 2 s and loads "2_LevelSelection" in the background
// from 4 s while the bars follow the load. The boss entry can be chosen but not started. Back,
// or the back key, returns to "0_MainMenu".
class ModeSelection : public engine::Behaviour {
 public:
  std::shared_ptr<const engine::LoadOperation> bar;  // the load of the next scene, once begun
  std::vector<engine::ObjectRef> lights;    // light bars of land, air, water: images that fill
  std::vector<engine::ObjectRef> outlines;  // one per entry, index = mode - 1
  engine::ObjectRef loadingMenu;            // loading panel without a network
  engine::ObjectRef Filling;                // its bar image
  engine::ObjectRef bossLock;               // shown or hidden by the scene alone
  engine::ObjectRef bossOutline;            // shown or hidden by the scene alone
  engine::ObjectRef loadingAd;              // loading panel with a network (an ad follows)
  engine::ObjectRef FillingAd;              // its bar image
  engine::Ref<audio::AudioSource> click;

  static constexpr float kFadeDelay = 0.3f;          // s after the start, the fade-out
  static constexpr float kLightFillRate = 0.8f;      // fill per second of game time
  static constexpr float kInterstitialDelay = 2.0f;  // s of game time after Select
  static constexpr float kLoadDelay = 4.0f;          // s of game time after Select

  void OnFirstFrame() override;
  void OnFrame() override;

  // Chooses entry `num`, 1 to 4; anything else is refused with an error line.
  void BtnMode(int num);
  // Starts the chosen mode; nothing for the boss stage, nor once the loading has begun.
  void BtnSelect();
  void BtnBack();

  ENGINE_DESCRIBE(ModeSelection) {
    ENGINE_FIELD(lights);
    ENGINE_FIELD(outlines);
    ENGINE_FIELD(loadingMenu);
    ENGINE_FIELD(Filling);
    ENGINE_FIELD(bossLock);
    ENGINE_FIELD(bossOutline);
    ENGINE_FIELD(loadingAd);
    ENGINE_FIELD(FillingAd);
    ENGINE_FIELD(click);
    ENGINE_METHOD(BtnMode);
    ENGINE_METHOD(BtnSelect);
    ENGINE_METHOD(BtnBack);
    ENGINE_METHOD(SetFade);
  }

 private:
  void SetFade();
  void FillChosenLight();
  engine::Routine AdRoutine();
  engine::Routine LoadRoutine();

  int levelNum = 1;  // the chosen entry: a mode number
  bool isOk = false;
  bool C1 = true;
  bool C2 = false;
  bool C3 = false;
  bool loading_ = false;  // Select was taken; later presses are ignored
};

}  // namespace game

#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"

namespace game {

class MobAdsNetwork;

// The screen controller of every level scene: the story panel that opens the level, the popups
// that end or interrupt it, their buttons, the time scale and audio pause around them, and the ad
// requests that go with each popup. The only place where a level ends (LevelWin, LevelFail); a
// win also opens the next level and more guns in the progress store.
class GamePlayScript : public engine::Behaviour {
 public:
  // Popups by index: 0 pause, 1 failed, 2 won (levels 1 to 5), 3 won (level 6), 4 unused,
  // 5 rate prompt.
  std::vector<engine::ObjectRef> popups;
  std::vector<engine::ObjectRef> guns;  // no step reads it
  engine::ObjectRef canvas;          // holds the popups; its Canvas is enabled when the level ends
  engine::ObjectRef ZeroAlphaImage;  // transparent overlay, up once the outcome is decided
  engine::ObjectRef loading;         // leaving panel without a network, and on replay
  engine::ObjectRef storyPopup;
  engine::ObjectRef map;              // the minimap panel
  engine::ObjectRef pause;            // the pause button
  engine::ObjectRef health;           // the health bar panel
  engine::ObjectRef controllsCanvas;  // the on-screen controls; its Canvas is switched
  engine::ObjectRef loadingAd;        // leaving panel with a network (an interstitial follows)
  engine::Ref<audio::AudioSource> click;

  // The controller of the level scene created last; gone once its object is destroyed.
  static engine::Ref<GamePlayScript> Static;

  static constexpr float kMusicVolume = 0.15f;
  // Seconds of real time: these waits run while the game clock stands at 0.
  static constexpr float kPopupAdDelay = 0.5f;      // banner, then the interstitial
  static constexpr float kMenuAdDelay = 2.0f;       // after Menu
  static constexpr float kMenuLoadDelay = 4.0f;     // after Menu
  static constexpr float kNextLevelAdDelay = 2.0f;  // after Next, then as long again to the load

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void BtnOk();
  void BtnPause();
  // The pause menu, when play runs and may be paused (as the back key would open it); else
  // nothing. The window calls it when it loses the focus. During an ad break it waits for the
  // break's end, whose last step runs the clock again.
  void PauseIfPlaying();
  // The level's timed ad break, from its start to the step that runs the clock again: neither the
  // back key nor a lost focus pauses in between.
  void AdBreakStarted();
  void AdBreakEnded();
  void BtnResume();
  void BtnMenu();
  void BtnReplay();
  void BtnNextLevel();
  void BtnNo();
  void BtnRateUs();

  void LevelWin();
  void LevelFail();
  void ColorChangeToZero();
  void ColorChangeToOne();

  ENGINE_DESCRIBE(GamePlayScript) {
    ENGINE_FIELD(popups);
    ENGINE_FIELD(guns);
    ENGINE_FIELD(canvas);
    ENGINE_FIELD(ZeroAlphaImage);
    ENGINE_FIELD(loading);
    ENGINE_FIELD(storyPopup);
    ENGINE_FIELD(map);
    ENGINE_FIELD(pause);
    ENGINE_FIELD(health);
    ENGINE_FIELD(controllsCanvas);
    ENGINE_FIELD(loadingAd);
    ENGINE_FIELD(click);
    ENGINE_METHOD(BtnOk);
    ENGINE_METHOD(BtnPause);
    ENGINE_METHOD(BtnResume);
    ENGINE_METHOD(BtnMenu);
    ENGINE_METHOD(BtnReplay);
    ENGINE_METHOD(BtnNextLevel);
    ENGINE_METHOD(BtnNo);
    ENGINE_METHOD(BtnRateUs);
    ENGINE_METHOD(LevelWin);
    ENGINE_METHOD(LevelFail);
    ENGINE_METHOD(ColorChangeToZero);
    ENGINE_METHOD(ColorChangeToOne);
  }

 private:
  static constexpr int kPausePopup = 0;
  static constexpr int kFailPopup = 1;
  static constexpr int kWinPopup = 2;
  static constexpr int kLastWinPopup = 3;
  static constexpr int kRatePopup = 5;

  // The highest unlocked level of modes 1 to 3; nullptr for any other mode.
  struct UnlockedLevel {
    int (*get)();
    void (*set)(int);
  };
  static const UnlockedLevel* UnlockedLevelOf(int mode);
  // Ad requests are fire-and-forget: a level started without the main menu has no manager.
  static void RequestAd(void (MobAdsNetwork::*request)());
  static bool ShownSelf(const engine::ObjectRef& object);
  bool KeyWentDown(std::string_view key) const;
  void PauseGameAudio(bool paused);

  void ShowStory();
  void OpenLock();
  void UnlockWeapons();
  void CheckForRateUs();
  // The outcome is up: the popup canvas on, the fade panel away.
  void RevealEndOfLevel();
  void HideLevelHud();
  void ShowPopup(int index, bool shown);
  bool PopupShown(int index) const;
  // Play runs and the pause button is there to press: what the back key may pause.
  bool CanPause() const;
  void OnBackKey();

  engine::Routine LoadSameLevel();
  engine::Routine ShowAdOnPause();
  engine::Routine AdCall();
  engine::Routine LoadLevel();
  // ShowFailAd and ShowChart: the audio paused, the banner, and the interstitial after a wait.
  engine::Routine ShowFailAd();
  engine::Routine ShowChart();

  bool leaving_ = false;  // Menu or Next was taken: the scene changes after its waits
  bool adBreak_ = false;
  bool pauseAfterBreak_ = false;  // the focus was lost during the ad break
};

}  // namespace game

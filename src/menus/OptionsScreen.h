#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

struct PlayerOptions;

// The options panel of the main menu: music and sound volume in steps, fullscreen on or off, and
// the keys of the game's actions. Every change is stored at once and heard, seen or felt at once:
// the front end follows the session's PlayerOptions every frame. A key button waits for the next
// key pressed; the back key cancels the wait.
class OptionsScreen : public engine::Behaviour {
 public:
  engine::ObjectRef musicValue;  // texts showing the values
  engine::ObjectRef soundValue;
  engine::ObjectRef fullscreenValue;
  std::vector<engine::ObjectRef> keyValues;  // one text per PlayerOptions::Actions(), in order
  engine::Ref<audio::AudioSource> click;

  static constexpr const char* kWaitingText = "press a key";

  void OnEnabled() override;
  void OnDisabled() override { waitingFor_.clear(); }
  void OnFrame() override;

  void BtnMusicDown();
  void BtnMusicUp();
  void BtnSoundDown();
  void BtnSoundUp();
  void BtnFullscreen();
  // The next key pressed becomes the key of `action`.
  void BtnRebind(const std::string& action);
  // A key button waits for its key: the keys are not the menus' to move the focus with.
  bool WaitingForKey() const { return !waitingFor_.empty(); }

  ENGINE_DESCRIBE(OptionsScreen) {
    ENGINE_FIELD(musicValue);
    ENGINE_FIELD(soundValue);
    ENGINE_FIELD(fullscreenValue);
    ENGINE_FIELD(keyValues);
    ENGINE_FIELD(click);
    ENGINE_METHOD(BtnMusicDown);
    ENGINE_METHOD(BtnMusicUp);
    ENGINE_METHOD(BtnSoundDown);
    ENGINE_METHOD(BtnSoundUp);
    ENGINE_METHOD(BtnFullscreen);
    ENGINE_METHOD(BtnRebind);
  }

 private:
  PlayerOptions* Options() const;
  void StepVolume(int PlayerOptions::*volume, int step);
  // Stores the options and shows them.
  void Changed(PlayerOptions& options);
  void ShowValues();
  // The key of the awaited action pressed in this frame, or the back key; "" for none.
  std::string KeyPressed() const;

  std::string waitingFor_;
};

}  // namespace game

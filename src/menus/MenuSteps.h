#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneSource.h"

namespace engine {
class World;
}

namespace game {

// The steps the menu screens share. Each reaches the engine's services through the world and
// does nothing where the front end provides none.

// Time scale 1 and the global audio pause lifted, as every menu screen starts.
void StartMenuScreen(engine::World& world);
// The device's back key, read as the Escape key being held in this frame.
bool BackKeyHeld(const engine::World& world);
// The device's screen does not go to sleep while the screen shows.
void KeepScreenAwake(engine::World& world);
// Sets the volume of the background music, the audio source of the scene object "AudioSource".
void SetMusicVolume(engine::World& world, float volume);
// The device reports any internet reachability (carrier data or local network).
bool Online(const engine::World& world);
// Asks the ad manager for an interstitial; nothing when there is no manager.
void RequestInterstitial();

// Sets the fill amount of the image on `bar`'s object; nothing when it has none.
void SetFill(const engine::ObjectRef& bar, float amount);
// The fill amount of the image on `bar`'s object; 0 when it has none.
float Fill(const engine::ObjectRef& bar);
// One error line for each bar that has no image, so a screen that fills them every frame need
// not report it every frame.
void CheckFillable(const std::vector<engine::ObjectRef>& bars, std::string_view screen);
// Entry `index` of `objects` set active or inactive; an index outside the array does nothing.
void SetActiveAt(const std::vector<engine::ObjectRef>& objects, int index, bool active);
void SetAllActive(const std::vector<engine::ObjectRef>& objects, bool active);
// Sets lock i inactive for each i below `unlockedCount()`, which is read again before every
// comparison (opening a lock may change it), and stops at the last lock: a stored count far past
// the array costs nothing.
void OpenLocksBelow(const std::vector<engine::ObjectRef>& locks,
                    const std::function<int()>& unlockedCount);

// The loading panel of a selection screen: the ad variant when the device is online.
void ShowLoadingPanel(engine::World& world, const engine::ObjectRef& loadingAd,
                      const engine::ObjectRef& loadingMenu);
// Both loading bars follow the load: its progress + 0.1 while it runs, 1 once it is done.
inline constexpr float kLoadingBarStart = 0.1f;
void DriveLoadingBars(const engine::LoadOperation& load, const engine::ObjectRef& filling,
                      const engine::ObjectRef& fillingAd);
// Before the load begins, both bars creep up to where the load will start them, reaching it when
// the `wait` (s) is over: the panel shows it is busy through the whole wait, with no jump.
void CreepLoadingBars(float seconds, float wait, const engine::ObjectRef& filling,
                      const engine::ObjectRef& fillingAd);

}  // namespace game

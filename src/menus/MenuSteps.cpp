/*
 * Free functions shared by the menu screens, which keep no state of their own: they act on the
 * world or the objects passed in and look services up on each call. The loading helpers follow an
 * order: CheckFillable once as the screen starts, CreepLoadingBars while the load is awaited,
 * DriveLoadingBars once it runs. How far a bar has come is held in its image's fill amount, which
 * the creep reads back every frame.
 */
#include "menus/MenuSteps.h"

#include <algorithm>

#include "ads/MobAdsNetwork.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

namespace game {

void StartMenuScreen(engine::World& world) {
  // The level selection's waits run in game time, so a time scale left at 0 would hold its loading
  // panel for good.
  world.SetTimeScale(1.0f);
  audio::Audio::Of(world).SetPaused(false);
}

bool BackKeyHeld(const engine::World& world) {
  const auto* input = world.Service<input::Input>();
  // True on every frame the key is down, not just the first; false without an input service.
  return input && input->KeyHeld("Escape");
}

void KeepScreenAwake(engine::World& world) {
  if (auto* device = world.Service<device::Device>()) {
    device->SetSleepTimeout(device::SleepTimeout::NeverSleep);
  }
}

void SetMusicVolume(engine::World& world, float volume) {
  engine::SceneObject* music = world.Find("AudioSource");
  // A missing object and an object without an audio source end in the same error line.
  audio::AudioSource* source = music ? music->Get<audio::AudioSource>() : nullptr;
  if (!source) {
    world.LogError("the scene has no object \"AudioSource\" with an audio source for its music");
    return;
  }
  source->volume = volume;
}

bool Online(const engine::World& world) {
  const auto* device = world.Service<device::Device>();
  // Without a device service the answer is offline, which selects the plain loading panel.
  return device && device->IsReachable();
}

void RequestInterstitial() {
  if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) ads->ShowInterstitial();
}

void SetFill(const engine::ObjectRef& bar, float amount) {
  if (auto* image = bar->Get<ui::Image>()) image->SetFillAmount(amount);
}

float Fill(const engine::ObjectRef& bar) {
  const ui::Image* image = bar->Get<ui::Image>();
  return image ? image->FillAmount() : 0.0f;
}

void CheckFillable(const std::vector<engine::ObjectRef>& bars, std::string_view screen) {
  for (const engine::ObjectRef& bar : bars) {
    engine::SceneObject* object = bar.Get();
    // An empty reference is passed over without an error line; the check is for objects that lack
    // an image.
    if (object && !object->Get<ui::Image>()) {
      object->GetWorld().LogError(std::string(screen) + ": '" + object->Name() +
                                  "' has no image to fill");
    }
  }
}

void SetActiveAt(const std::vector<engine::ObjectRef>& objects, int index, bool active) {
  // A level of 0 gives index -1 and ends here quietly, so callers can pass stored values
  // unchecked.
  if (index < 0 || static_cast<size_t>(index) >= objects.size()) return;
  objects[static_cast<size_t>(index)]->SetActive(active);
}

void SetAllActive(const std::vector<engine::ObjectRef>& objects, bool active) {
  for (const engine::ObjectRef& object : objects) object->SetActive(active);
}

void OpenLocksBelow(const std::vector<engine::ObjectRef>& locks,
                    const std::function<int()>& unlockedCount) {
  // The array bound is tested first: with 6 locks and a count of 100, the loop ends after lock 5.
  for (size_t i = 0; i < locks.size() && static_cast<int>(i) < unlockedCount(); ++i) {
    locks[i]->SetActive(false);
  }
}

void ShowLoadingPanel(engine::World& world, const engine::ObjectRef& loadingAd,
                      const engine::ObjectRef& loadingMenu) {
  (Online(world) ? loadingAd : loadingMenu)->SetActive(true);
}

void DriveLoadingBars(const engine::LoadOperation& load, const engine::ObjectRef& filling,
                      const engine::ObjectRef& fillingAd) {
  // Progress 0 shows as 0.1 and 0.5 as 0.6; a finished load is set to exactly 1, without the added
  // start.
  const float amount = load.done ? 1.0f : load.progress + kLoadingBarStart;
  SetFill(filling, amount);
  SetFill(fillingAd, amount);
}

void CreepLoadingBars(float seconds, float wait, const engine::ObjectRef& filling,
                      const engine::ObjectRef& fillingAd) {
  // With a wait of 4 s, a frame of 0.02 s adds 0.02 * 0.1 / 4 = 0.0005, so 200 such frames reach
  // 0.1. The wait must not be 0.
  const float step = seconds * kLoadingBarStart / wait;
  // Both bars are moved, so nothing here needs to know which panel is showing.
  for (const engine::ObjectRef* bar : {&filling, &fillingAd}) {
    // The cap keeps a long last frame from carrying the bar past the point where the load takes
    // over.
    SetFill(*bar, std::min(kLoadingBarStart, Fill(*bar) + step));
  }
}

}  // namespace game

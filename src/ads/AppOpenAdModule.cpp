#include "ads/AppOpenAdModule.h"

#include "ads/AppOpenFreshness.h"
#include "platform/ads_sdk/UtcClock.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace game {

ENGINE_REGISTER(AppOpenAdModule);

engine::Ref<AppOpenAdModule> AppOpenAdModule::instance;

AppOpenAdModule& AppOpenAdModule::Get(engine::World& world) {
  if (AppOpenAdModule* module = instance.Get()) return *module;
  return world.CreateObject("AppOpenAdModule").Add<AppOpenAdModule>();
}

AppOpenAdModule::~AppOpenAdModule() {
  // The world may be torn down before the static: leave no handle into it.
  if (Id().generation != 0 && instance == engine::Ref<AppOpenAdModule>(this)) instance = {};
}

void AppOpenAdModule::OnCreate() {
  if (instance) {
    GetWorld().Destroy(Object());
    return;
  }
  GetWorld().KeepAcrossLoads(Object());
  instance = this;
}

std::chrono::system_clock::time_point AppOpenAdModule::UtcNow() const {
  const auto* clock = GetWorld().Service<ads_sdk::UtcClock>();
  return clock ? clock->Now() : std::chrono::system_clock::now();
}

void AppOpenAdModule::LoadAd() {
  auto* sdk = GetWorld().Service<ads_sdk::AdsSdk>();
  if (!sdk) {
    GetWorld().LogError("AppOpenAdModule: there is no ads SDK; the load was ignored");
    return;
  }
  Release();
  const engine::Ref<AppOpenAdModule> self(this);
  sdk->LoadAppOpen(
      adUnit, ads_sdk::Orientation::Landscape, ads_sdk::Request{},
      [self](std::shared_ptr<ads_sdk::AppOpen> ad, const std::optional<ads_sdk::LoadError>& error) {
        if (AppOpenAdModule* module = self.Get()) module->Loaded(std::move(ad), error);
      });
}

void AppOpenAdModule::Loaded(std::shared_ptr<ads_sdk::AppOpen> ad,
                             const std::optional<ads_sdk::LoadError>& error) {
  if (!ad || error) return;
  Release();
  ad_ = std::move(ad);
  loadTime_ = UtcNow();
  const engine::Ref<AppOpenAdModule> self(this);
  ads_sdk::AppOpen::Events events;
  events.dismissed = [self] {
    if (AppOpenAdModule* module = self.Get()) module->Finished();
  };
  events.failedToPresent = [self](const ads_sdk::ShowError&) {
    if (AppOpenAdModule* module = self.Get()) module->Finished();
  };
  ad_->SetEvents(std::move(events));
}

void AppOpenAdModule::Release() {
  if (!ad_) return;
  ad_->Destroy();
  ad_.reset();
  // A destroyed ad never finishes: nothing is on screen for the module any more.
  showing_ = false;
}

// The ad is spent, shown or not: the next one is loaded.
void AppOpenAdModule::Finished() {
  showing_ = false;
  LoadAd();
}

bool AppOpenAdModule::IsAdAvailable() const {
  return ad_ && IsAppOpenAdFresh(loadTime_, UtcNow());
}

void AppOpenAdModule::ShowAdIfAvailable() {
  if (!IsAdAvailable() || showing_) return;
  // Marked at once, so a second request in the same frame cannot show it twice.
  showing_ = true;
  ad_->Show();
}

}  // namespace game

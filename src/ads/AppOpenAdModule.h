#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/TestUnits.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace engine {
class World;
}

namespace game {

// The app-open ad module of the ads integration: one persistent object, made on first use and
// kept across scene loads, that loads an app-open ad and shows it while it is fresh. It is
// separate from the ad manager's own app-open ad, and writes no log lines of its own (the SDK's
// transcript lines tell what it does).
class AppOpenAdModule : public engine::Behaviour {
 public:
  std::string adUnit = ads_sdk::kTestAppOpenUnit;

  static engine::Ref<AppOpenAdModule> instance;
  // The module, made on the first call of a run.
  static AppOpenAdModule& Get(engine::World& world);

  AppOpenAdModule() = default;
  AppOpenAdModule(const AppOpenAdModule&) = default;
  ~AppOpenAdModule() override;

  void OnCreate() override;

  // Starts loading a new app-open ad; one already loaded is released.
  void LoadAd();
  // Shows the ad when one loaded less than 4 hours ago and it is not on screen already.
  void ShowAdIfAvailable();
  bool IsAdAvailable() const;

  ENGINE_DESCRIBE(AppOpenAdModule) { ENGINE_FIELD(adUnit); }

 private:
  void Loaded(std::shared_ptr<ads_sdk::AppOpen> ad, const std::optional<ads_sdk::LoadError>& error);
  void Finished();
  // Destroys the ad held, which can then never finish.
  void Release();
  std::chrono::system_clock::time_point UtcNow() const;

  std::shared_ptr<ads_sdk::AppOpen> ad_;
  std::chrono::system_clock::time_point loadTime_;
  bool showing_ = false;
};

}  // namespace game

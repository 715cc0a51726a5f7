#pragma once

#include <memory>
#include <string>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ads_sdk/TestUnits.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace ads_sdk {

// The second ad network's manager, a stand-in: a persistent object that initialises the network
// and keeps an interstitial loaded on its own, and shows it on request. The first one created is
// kept across scene loads and published in `instance`; later ones remove themselves at once. Its
// ads run on the ads stand-in's machinery, with transcript lines of kind "second-network".
class SecondAdNetwork : public engine::Behaviour {
 public:
  std::string interstitialUnit = kSecondNetworkInterstitialUnit;
  float retrySeconds = 5.0f;  // s of real time between a failed load and the next

  static engine::Ref<SecondAdNetwork> instance;

  SecondAdNetwork() = default;
  SecondAdNetwork(const SecondAdNetwork&) = default;
  ~SecondAdNetwork() override;

  void OnCreate() override;
  void OnFirstFrame() override;

  // Shows the loaded interstitial; with none ready, starts a load if none is under way.
  void ShowInterstitial();
  bool InterstitialReady() const;

  ENGINE_DESCRIBE(SecondAdNetwork) {
    ENGINE_FIELD(interstitialUnit);
    ENGINE_FIELD(retrySeconds).Positive();
    ENGINE_METHOD(ShowInterstitial);
  }

 private:
  void Load();
  engine::Routine LoadAfter(float seconds);

  std::shared_ptr<Interstitial> interstitial_;
  bool loading_ = false;
};

}  // namespace ads_sdk

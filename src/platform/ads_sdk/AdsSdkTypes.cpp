/*
 * Exposes the second network's manager to scene files: its ad unit and retry delay as fields, and
 * ShowInterstitial as a callable method.
 */
#include "platform/ads_sdk/AdsSdkTypes.h"

#include "platform/ads_sdk/SecondAdNetwork.h"

namespace ads_sdk {

void RegisterAdsSdkTypes(engine::TypeRegistry& registry) {
  registry.Add<SecondAdNetwork>("SecondAdNetwork")
      .Field("interstitialUnit", &SecondAdNetwork::interstitialUnit)
      .Field("retrySeconds", &SecondAdNetwork::retrySeconds)
      .Method("ShowInterstitial", &SecondAdNetwork::ShowInterstitial);
}

}  // namespace ads_sdk

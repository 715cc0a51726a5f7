#pragma once

#include <atomic>
#include <memory>

#include "platform/ads_sdk/AdsSdk.h"

namespace game {

// The native ad arrives on the ads SDK's own thread; the manager's per-frame step puts it into
// the panel on the main thread. Shared by the manager and the handler it registers, so an ad that
// arrives after the manager is gone lands somewhere harmless. No lock: the flag is raised after
// the ad is stored and lowered before the ad is read.
struct NativeAdHandOff {
  std::atomic<std::shared_ptr<ads_sdk::NativeAd>> nativeAd;  // the last native ad received
  std::atomic<bool> nativeAdLoaded{false};  // an ad is waiting to be put into the panel
};

}  // namespace game

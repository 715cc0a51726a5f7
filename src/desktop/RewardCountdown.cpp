#include "desktop/RewardCountdown.h"

#include <algorithm>

namespace app {

void RewardCountdown::Follow(const std::optional<ads_sdk::StandInSdk::ScreenAd>& onScreen,
                             double now) {
  const std::string ad = onScreen ? onScreen->network + "/" + onScreen->name : "";
  if (ad == ad_) return;
  ad_ = ad;
  since_ = now;
  // Only the rewarded ad pays the game; the rewarded interstitial's reward goes nowhere.
  rewarded_ = onScreen && onScreen->format == ads_sdk::Format::Rewarded;
}

double RewardCountdown::Left(double now) const {
  if (!rewarded_) return 0.0;
  return std::max(0.0, kSeconds - (now - since_));
}

}  // namespace app

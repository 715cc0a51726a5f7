#pragma once

#include <optional>
#include <string>

#include "platform/ads_sdk/StandInSdk.h"

namespace app {

// The wait a player sits through before a rewarded ad on screen pays out. Closing the ad earlier
// gives up the reward, as on a phone. No other format counts down: none of them pays the game.
class RewardCountdown {
 public:
  static constexpr double kSeconds = 5.0;  // of real time from the ad's appearance

  // Follows the ad on screen; `now` is the world's real time.
  void Follow(const std::optional<ads_sdk::StandInSdk::ScreenAd>& onScreen, double now);
  bool Rewarded() const { return rewarded_; }
  // Seconds left until the reward; 0 once it is earned or when the ad pays nothing.
  double Left(double now) const;
  bool Earned(double now) const { return rewarded_ && Left(now) <= 0.0; }

 private:
  std::string ad_;
  bool rewarded_ = false;
  double since_ = 0.0;
};

}  // namespace app

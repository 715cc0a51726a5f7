#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdsSdk.h"
#include "platform/ui/RectLayout.h"

namespace render {

// A banner of the ads SDK stand-in on screen.
struct BannerView {
  ads_sdk::BannerPlace place = ads_sdk::BannerPlace::Top;
  ads_sdk::BannerSize size = ads_sdk::BannerSize::Standard;
  std::string name;  // "banner#1"
};

// The full-screen ad (or a tapped banner's page) covering the game.
struct ScreenAdView {
  std::string title;   // what it is: "interstitial#3"
  std::string detail;  // its ad unit
  bool rewarded = false;
  float rewardIn = 0.0f;  // s until the reward is earned; 0 once it is
};

struct AdsView {
  std::vector<BannerView> banners;  // the visible ones
  std::optional<ScreenAdView> screen;
};

// Where the ads sit on the reference canvas (origin at the bottom left). Banner sizes are the
// SDK's, one reference unit per density-independent pixel.
struct AdsLayout {
  static ui::Rect Banner(ads_sdk::BannerPlace place, ads_sdk::BannerSize size);
  // The close button of a full-screen ad, at its top right.
  static ui::Rect CloseButton();
};

}  // namespace render

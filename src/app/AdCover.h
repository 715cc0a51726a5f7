#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/ads_sdk/StandInSdk.h"

namespace app {

// What of the ads lies over a point of the reference canvas: a touch meets the ads before the
// game's UI. A full-screen ad covers everything, a visible banner its rectangle as drawn
// (render::AdsLayout). The window's clicks and the script's taps both ask here, so a tap fails
// exactly where a click would land on an ad.
struct AdCover {
  std::optional<ads_sdk::BannerPlace> banner;  // nullopt: the full-screen ad

  // "the full-screen ad on screen", "the banner at bottom-left"
  std::string Describe() const;
};

std::optional<AdCover> AdCoverAt(const ads_sdk::StandInSdk& ads, glm::vec2 reference);

}  // namespace app

#include "app/AdCover.h"

#include "ads/AdsLayout.h"

namespace app {

std::string AdCover::Describe() const {
  if (!banner) return "the full-screen ad on screen";
  return std::string("the banner at ") + ads_sdk::PlaceWord(*banner);
}

std::optional<AdCover> AdCoverAt(const ads_sdk::StandInSdk& ads, glm::vec2 reference) {
  if (ads.OnScreen()) return AdCover{};
  std::optional<AdCover> cover;
  // Banners are drawn oldest first: the last one under the point is on top.
  for (const auto& banner : ads.Banners()) {
    if (banner.visible &&
        render::AdsLayout::Banner(banner.place, banner.size).Contains(reference)) {
      cover = AdCover{banner.place};
    }
  }
  return cover;
}

}  // namespace app

/*
 * Turns a banner's SDK place and size into a rectangle on the reference canvas, and gives the
 * close button a fixed one. AdCoverAt tests touches against the same Banner rectangle, so a change
 * here moves the touch area too.
 */
#include "ads/AdsLayout.h"

namespace render {

namespace {

ui::Anchor AnchorOf(ads_sdk::BannerPlace place) {
  switch (place) {
    case ads_sdk::BannerPlace::Top:
      return ui::Anchor::Top;
    case ads_sdk::BannerPlace::Bottom:
      return ui::Anchor::Bottom;
    case ads_sdk::BannerPlace::TopLeft:
      return ui::Anchor::TopLeft;
    case ads_sdk::BannerPlace::TopRight:
      return ui::Anchor::TopRight;
    case ads_sdk::BannerPlace::BottomLeft:
      return ui::Anchor::BottomLeft;
    case ads_sdk::BannerPlace::BottomRight:
      return ui::Anchor::BottomRight;
    case ads_sdk::BannerPlace::Center:
      break;
  }
  // Center shares this return with a value outside the enum.
  return ui::Anchor::Center;
}

const ui::Rect kScreen{glm::vec2(0.0f), ui::kReferenceSize};

}  // namespace

ui::Rect AdsLayout::Banner(ads_sdk::BannerPlace place, ads_sdk::BannerSize size) {
  const ads_sdk::Dimensions dimensions = ads_sdk::SizeOf(size);
  return ui::PlaceIn(kScreen, AnchorOf(place), glm::vec2(0.0f),
                     {static_cast<float>(dimensions.width), static_cast<float>(dimensions.height)});
}

ui::Rect AdsLayout::CloseButton() {
  // With the origin at the bottom left, both negative offsets move the button inwards from the
  // corner.
  return ui::PlaceIn(kScreen, ui::Anchor::TopRight, {-24.0f, -24.0f}, {150.0f, 64.0f});
}

}  // namespace render

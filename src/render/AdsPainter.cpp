/*
 * Paints the ads into an ImGui draw list in picture pixels. AdsLayout gives the rectangles in
 * reference units, the letterbox converts them, and font sizes and text offsets follow its scale
 * so that the ads keep their proportions at any window size.
 */
#include "render/AdsPainter.h"

#include <cmath>
#include <string>

#include <imgui.h>

#include "render/DrawColor.h"
#include "render/UiPainter.h"

namespace render {

namespace {

const glm::vec3 kCover{0.08f, 0.09f, 0.12f};
const glm::vec3 kBanner{0.96f, 0.96f, 0.9f};
const glm::vec3 kBannerText{0.15f, 0.15f, 0.2f};
const glm::vec3 kAccent{0.26f, 0.52f, 0.96f};

ImVec2 Im(glm::vec2 v) {
  return {v.x, v.y};
}

void CentredText(ImDrawList& list, ImFont* font, float size, glm::vec2 centre, ImU32 color,
                 const std::string& text) {
  // FLT_MAX and a wrap width of 0 measure the text as unwrapped, so a long name runs past its box
  // evenly on both sides.
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
  list.AddText(font, size, ImVec2(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f), color,
               text.c_str());
}

void PaintBanner(const BannerView& banner, const Letterbox& box, ImFont* font, ImDrawList& list) {
  const PictureRect at = ToPicture(box, AdsLayout::Banner(banner.place, banner.size));
  list.AddRectFilled(Im(at.topLeft), Im(at.bottomRight), Packed(kBanner, 1.0f));
  // The border stays 2 pixels thick at any window size, unlike the text.
  list.AddRect(Im(at.topLeft), Im(at.bottomRight), Packed(kAccent, 1.0f), 0.0f, 0, 2.0f);
  CentredText(list, font, 18.0f * box.Scale(), (at.topLeft + at.bottomRight) * 0.5f,
              Packed(kBannerText, 1.0f), "Test Ad  " + banner.name);
}

void PaintScreen(const ScreenAdView& screen, const Letterbox& box, ImFont* font, ImDrawList& list) {
  const float scale = box.Scale();
  const glm::vec2 size(box.size);
  // Draw positions are relative to the picture, so the cover starts at 0,0 and leaves out the
  // letterbox's origin.
  list.AddRectFilled(ImVec2(0, 0), Im(size), Packed(kCover, 1.0f));
  const glm::vec2 centre = size * 0.5f;
  // Picture rows run downward, so subtracting 90 units lifts the heading above the centre.
  CentredText(list, font, 64.0f * scale, centre - glm::vec2(0, 90.0f * scale),
              Packed(glm::vec3(1.0f), 1.0f), "Test Ad");
  CentredText(list, font, 30.0f * scale, centre, Packed(glm::vec3(0.85f), 1.0f), screen.title);
  CentredText(list, font, 22.0f * scale, centre + glm::vec2(0, 50.0f * scale),
              Packed(glm::vec3(0.6f), 1.0f), screen.detail);
  if (screen.rewarded) {
    // Rounded up so that the count does not reach 0 early: 4.2 s left reads "5 s" and 0.3 s reads
    // "1 s".
    const std::string reward =
        screen.rewardIn > 0.0f
            ? "Reward in " + std::to_string(static_cast<int>(std::ceil(screen.rewardIn))) + " s"
            : "Reward earned";
    CentredText(list, font, 30.0f * scale, centre + glm::vec2(0, 120.0f * scale),
                Packed({0.98f, 0.78f, 0.2f}, 1.0f), reward);
  }
  const PictureRect close = ToPicture(box, AdsLayout::CloseButton());
  list.AddRectFilled(Im(close.topLeft), Im(close.bottomRight), Packed(kAccent, 1.0f), 8.0f * scale);
  CentredText(list, font, 26.0f * scale, (close.topLeft + close.bottomRight) * 0.5f,
              Packed(glm::vec3(1.0f), 1.0f), "Close  X");
}

}  // namespace

void PaintAds(const AdsView& view, const Letterbox& box, ImFont* font, ImDrawList& list) {
  for (const BannerView& banner : view.banners) PaintBanner(banner, box, font, list);
  // Painted after the banners so that the opaque cover hides them.
  if (view.screen) PaintScreen(*view.screen, box, font, list);
}

}  // namespace render

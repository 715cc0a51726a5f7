// The UI kit's pieces and the overlays drawn by the frame renderer, read back pixel by pixel:
// canvas-group alpha, fill, raw images, button looks (rounded, raised, pressed), modal dims,
// spinners, underlines, the on-screen controls and the test ads.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "platform/engine/WorldFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "render/FrameRenderer.h"
#include "render/OffscreenGl.h"

namespace render {
namespace {

// Lays out UI elements on a 1280 x 720 reference canvas, renders a 640 x 360 frame and checks
// texels against the geometry and colours that were set. Panel places an image by its bottom left
// corner, Draw renders the world together with the pointer, ads and on-screen controls passed in
// as extras, and At turns a reference point into a texel. Panels are drawn in the order they are
// created, so tests lay a plain backdrop first and put the piece under test over it. Properties
// can be changed between draws, as each Draw starts from the world's present state.
constexpr glm::ivec2 kWindow{640, 360};  // half the reference canvas: two units a pixel

class UiPaintTest : public engine::WorldTest {
 protected:
  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    renderer_ = std::make_unique<FrameRenderer>();
    ASSERT_TRUE(renderer_->Valid()) << renderer_->Error();
    // The canvas belongs to the world and the fixture keeps just a pointer to it. It must exist
    // before the first call of Panel, which hangs elements without a parent of their own under it.
    canvas_ = &world.CreateObject("Canvas");
    canvas_->Add<ui::Canvas>();
  }

  // An image laid out at (x, y) reference units from the canvas's bottom left.
  engine::SceneObject& Panel(const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec3 color,
                             engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = world.CreateObject(name, parent ? parent : canvas_);
    auto& layout = object.Add<ui::RectLayout>();
    layout.anchor = ui::Anchor::BottomLeft;
    layout.x = at.x;
    layout.y = at.y;
    layout.width = size.x;
    layout.height = size.y;
    object.Add<ui::Image>().color = color;
    return object;
  }

  // Without an argument the extras are at their defaults: no pointer over a button, no ads, and
  // the on-screen controls hidden.
  Picture Draw(const FrameExtras& extras = {}) {
    renderer_->Draw(world, kWindow, extras);
    return renderer_->Read();
  }

  // The texel at reference point `p`.
  static Picture::Texel At(const Picture& picture, glm::vec2 p) {
    // Reference y runs up and texel rows run down, so y is flipped before halving: (200, 200)
    // becomes column 100, row (720 - 200) / 2 = 260. Keep y above 0 and x below 1280, since y = 0
    // would give row 360, one past the last.
    return picture.At(static_cast<int>(p.x / 2), static_cast<int>((720.0f - p.y) / 2));
  }

  std::unique_ptr<FrameRenderer> renderer_;
  engine::SceneObject* canvas_ = nullptr;
};

TEST_F(UiPaintTest, GroupAlphaBlendsAPanelOverWhatIsUnderIt) {
  Panel("Back", {0, 0}, {1280, 720}, {0, 0, 1});
  engine::SceneObject& faded = Panel("Faded", {100, 100}, {200, 200}, {1, 0, 0});
  faded.Add<ui::CanvasGroup>().alpha = 0.5f;
  const Picture picture = Draw();
  const Picture::Texel mixed = At(picture, {200, 200});
  // Half of 255 red over half of 255 blue gives about 128 of each; the margin takes up rounding.
  // The point (50, 50) lies outside the faded panel and must stay pure blue.
  EXPECT_NEAR(mixed.r, 128, 3);
  EXPECT_NEAR(mixed.b, 128, 3);
  EXPECT_EQ(At(picture, {50, 50}).b, 255);
}

TEST_F(UiPaintTest, AFillableImageCoversOnlyTheLeftPartOfItsRect) {
  Panel("Back", {0, 0}, {1280, 720}, {0, 0, 0});
  // The bar spans x 100 to 500, so a fill of 0.25 ends at 200. The sample at 150 is inside the
  // filled part, and the one at 250 is inside the rect but past the fill.
  Panel("Bar", {100, 100}, {400, 40}, {0, 1, 0}).Get<ui::Image>()->SetFillAmount(0.25f);
  const Picture picture = Draw();
  EXPECT_EQ(At(picture, {150, 120}).g, 255);
  EXPECT_EQ(At(picture, {250, 120}).g, 0);
}

TEST_F(UiPaintTest, ARawImageShowsItsTexturesPictureTintedAndWithoutATextureItsTint) {
  engine::SceneObject& icon = world.CreateObject("Icon", canvas_);
  auto& layout = icon.Add<ui::RectLayout>();
  layout.anchor = ui::Anchor::BottomLeft;
  layout.width = layout.height = 320;
  auto& raw = icon.Add<ui::RawImage>();
  raw.texture = "native#1 icon";
  const std::vector<uint8_t> texels = NamedPictures::Texels(raw.texture);
  // The middle of the picture: its disc.
  const size_t middle = static_cast<size_t>((16 * NamedPictures::kSize + 16) * 4);
  Picture picture = Draw();
  EXPECT_NEAR(At(picture, {160, 160}).r, texels[middle], 6);
  EXPECT_NEAR(At(picture, {160, 160}).g, texels[middle + 1], 6);
  // With the texture's name cleared the element is still drawn, as a plain rectangle in its tint.
  // Magenta has no green, so a green of 0 shows that nothing of the earlier picture is left.
  raw.texture.clear();
  raw.color = {1, 0, 1};
  picture = Draw();
  EXPECT_EQ(At(picture, {160, 160}).g, 0);
  EXPECT_EQ(At(picture, {160, 160}).r, 255);
}

TEST_F(UiPaintTest, AButtonLightensUnderThePointerDarkensWhilePressedAndGreysWhenOff) {
  engine::SceneObject& object = Panel("Play", {400, 300}, {400, 100}, {0.2f, 0.4f, 0.8f});
  auto& button = object.Add<ui::Button>();
  const int plain = At(Draw(), {600, 350}).b;
  FrameExtras pointer;
  // Window pixel (300, 180) is reference point (600, 360), inside the button's 400 to 800 by 300
  // to 400. The looks are then compared at (600, 350), with the plain one as the base for both
  // lighter and darker.
  pointer.pointer = {300, 180};  // window pixels: the button's middle
  const int hovered = At(Draw(pointer), {600, 350}).b;
  pointer.pointerHeld = true;
  const int pressed = At(Draw(pointer), {600, 350}).b;
  EXPECT_GT(hovered, plain + 5);
  EXPECT_LT(pressed, plain - 20);
  // The pointer is still held on the button, so this also checks that a switched-off button takes
  // the grey look while it is being pressed.
  button.interactable = false;
  const Picture::Texel off = At(Draw(pointer), {600, 350});
  // The button's own red and blue are 0.2 and 0.8 of 255, that is 51 and 204. Greying draws the
  // channels together, so their gap must come out smaller than 153.
  EXPECT_LT(std::abs(off.r - off.b), 204 - 51) << "greyed towards grey";
}

// Rounded corners leave the corner to what is under it; a raised button casts a shadow below it
// that goes while it is pressed.
TEST_F(UiPaintTest, RoundedCornersAndARaisedButtonsShadow) {
  Panel("Back", {0, 0}, {1280, 720}, {1, 1, 1});
  engine::SceneObject& object = Panel("Play", {400, 300}, {400, 100}, {0, 0, 1});
  object.Get<ui::Image>()->cornerRadius = 30.0f;
  object.Add<ui::Button>();
  const Picture raised = Draw();
  // The corner's arc is centred 30 units in, at (430, 370). The sample is 27 units from that along
  // both axes, about 38 in all, which is beyond the radius of 30 and so outside the button.
  EXPECT_EQ(At(raised, {403, 397}).r, 255) << "the rounded corner shows the white under it";
  EXPECT_EQ(At(raised, {600, 350}).b, 255);
  EXPECT_LT(At(raised, {600, 297}).r, 200) << "the shadow just below the button";
  FrameExtras pointer;
  pointer.pointer = {300, 180};
  pointer.pointerHeld = true;
  EXPECT_EQ(At(Draw(pointer), {600, 297}).r, 255) << "a pressed button sinks: no shadow";
}

// A modal panel darkens all drawn before it, outside its own rect too, and not what follows.
TEST_F(UiPaintTest, AModalPanelDimsTheScreenBehindIt) {
  Panel("Back", {0, 0}, {1280, 720}, {1, 1, 1});
  Panel("Dialog", {400, 200}, {400, 300}, {0, 1, 0}).Get<ui::Image>()->dimBehind = 0.6f;
  const Picture picture = Draw();
  // A dim of 0.6 leaves 0.4 of the white, 0.4 x 255 = 102. The point is well outside the dialog,
  // whose x starts at 400.
  EXPECT_NEAR(At(picture, {100, 100}).r, 102, 3) << "white at 40 %";
  EXPECT_EQ(At(picture, {600, 350}).g, 255) << "the panel itself at full strength";
}

// Only an opaque, square, filled image over the whole picture hides what is under it; the last
// such one does, and what follows it is drawn over its colour.
TEST_F(UiPaintTest, AnOpaqueFullScreenImageCoversWhatIsUnderIt) {
  engine::SceneObject& back = Panel("Back", {0, 0}, {1280, 720}, {1, 0, 0});
  engine::SceneObject& covering = Panel("Cover", {0, 0}, {1280, 720}, {0, 0, 1});
  ui::Image& cover = *covering.Get<ui::Image>();
  ui::RectLayout& layout = *covering.Get<ui::RectLayout>();
  Panel("Badge", {100, 100}, {200, 200}, {0, 1, 0});
  // The window has the same 16:9 shape as the canvas, so the fitted picture fills it and a 1280 x
  // 720 panel reaches all its edges.
  const Letterbox box = Letterbox::Fit(kWindow);
  // Searches again on each call, so a change made to the panels just before is taken into account.
  const auto found = [&] { return FindCover(ui::ElementsInDrawOrder(world), box); };
  ASSERT_TRUE(found());
  EXPECT_EQ(found()->element, 1u) << "the back, then the cover";
  EXPECT_EQ(found()->color, glm::vec3(0, 0, 1));
  const Picture picture = Draw();
  EXPECT_EQ(At(picture, {600, 500}).b, 255);
  EXPECT_EQ(At(picture, {600, 500}).r, 0);
  EXPECT_EQ(At(picture, {200, 200}).g, 255) << "drawn over the cover";
  // Each entry spoils one condition for covering: opacity, square corners, full fill, being a
  // plain rectangle, or width. The last leaves 80 units of the picture bare at one side.
  const std::vector<std::function<void()>> seeThrough = {
      [&] { cover.alpha = 0.9f; },        [&] { cover.cornerRadius = 20.0f; },
      [&] { cover.SetFillAmount(0.5f); }, [&] { cover.spinner = true; },
      [&] { layout.width = 1200; },
  };
  for (size_t i = 0; i < seeThrough.size(); ++i) {
    // Everything is put back before each case, so that a case tests its one change alone. The
    // check that follows makes sure the reset panel covers again; without it a leftover from the
    // case before could pass for a result.
    cover.alpha = 1.0f;
    cover.cornerRadius = 0.0f;
    cover.SetFillAmount(1.0f);
    cover.spinner = false;
    layout.width = 1280;
    ASSERT_TRUE(found());
    seeThrough[i]();
    const std::optional<UiCover> under = found();
    ASSERT_TRUE(under) << "the back still covers, case " << i;
    EXPECT_EQ(under->element, 0u) << "case " << i;
  }
  // The cover is still 1200 wide from the last case, so with the back gone no element fills the
  // picture, and the badge is far too small to.
  back.SetActive(false);
  EXPECT_FALSE(found());
}

// A spinner draws dots round its rect that move on with time, in place of its rectangle.
TEST_F(UiPaintTest, ASpinnersDotsTurn) {
  Panel("Back", {0, 0}, {1280, 720}, {0, 0, 0});
  engine::SceneObject& object = Panel("Spinner", {560, 280}, {160, 160}, {1, 1, 1});
  object.Get<ui::Image>()->spinner = true;
  const Picture first = Draw();
  EXPECT_EQ(At(first, {640, 360}).r, 0) << "the middle stays clear";
  RunSeconds(0.3f);
  const Picture later = Draw();
  int lit = 0;
  int moved = 0;
  // These bounds are the spinner's rect in texels: x 560 to 720 halves to 280 to 360, and y 280 to
  // 440 flips and halves to rows 140 to 220. One pass counts both the dots in the first picture
  // and the texels that differ 0.3 seconds later.
  for (int y = 140; y < 220; ++y) {
    for (int x = 280; x < 360; ++x) {
      lit += first.At(x, y).r > 30 ? 1 : 0;
      moved += first.At(x, y).r != later.At(x, y).r ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 100);
  EXPECT_GT(moved, 50);
}

// A link's words are underlined in their colour.
TEST_F(UiPaintTest, AnUnderlinedTextHasALineUnderItsWords) {
  Panel("Back", {0, 0}, {1280, 720}, {0, 0, 0});
  engine::SceneObject& object = world.CreateObject("Link", canvas_);
  auto& layout = object.Add<ui::RectLayout>();
  layout.width = 600;
  layout.height = 80;
  ui::Text& text = object.Add<ui::Text>();
  text.text = "Read the privacy policy";
  text.fontSize = 40;
  text.color = {0, 0, 1};
  // Gives the largest number of strongly blue texels found in one row. Letters leave gaps between
  // their strokes, while an underline fills those gaps too, so its row stands out by its count.
  const auto longestBlueRow = [](const Picture& picture) {
    int longest = 0;
    for (int y = 0; y < picture.height; ++y) {
      int row = 0;
      for (int x = 0; x < picture.width; ++x) row += picture.At(x, y).b > 200 ? 1 : 0;
      longest = std::max(longest, row);
    }
    return longest;
  };
  const int plain = longestBlueRow(Draw());
  text.underline = true;
  const int underlined = longestBlueRow(Draw());
  EXPECT_GT(underlined, plain + 60) << "one unbroken row under the words";
}

// The picture's rect, in texels, of the bright texels (red above half), or nothing.
std::optional<std::pair<glm::ivec2, glm::ivec2>> BrightBounds(const Picture& picture) {
  // Both corners are inclusive texels. The first bright texel sets them both and later ones push
  // them apart; a picture without any gives no value, which callers must check before using the
  // result.
  std::optional<std::pair<glm::ivec2, glm::ivec2>> bounds;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.At(x, y).r < 128) continue;
      if (!bounds) bounds.emplace(glm::ivec2(x, y), glm::ivec2(x, y));
      bounds->first = glm::min(bounds->first, glm::ivec2(x, y));
      bounds->second = glm::max(bounds->second, glm::ivec2(x, y));
    }
  }
  return bounds;
}

TEST_F(UiPaintTest, AnOverlongTextWrapsAndShrinksIntoItsRect) {
  Panel("Back", {0, 0}, {1280, 720}, {0, 0, 0});
  // 300 x 80 reference units at (400, 300): texels 200 to 350 across, 170 to 210 down.
  engine::SceneObject& box = Panel("Box", {400, 300}, {300, 80}, {0, 0, 0});
  auto& text = box.Add<ui::Text>();
  text.text = "Please read and accept our privacy policy to play with ads.";
  // At this size the sentence would run to roughly 800 units on one line, against a rect of 300.
  // Three lines of 32 units need 96 of the 80 there are, so wrapping alone does not make it fit.
  text.fontSize = 32;
  const auto bounds = BrightBounds(Draw());
  ASSERT_TRUE(bounds) << "the text is drawn";
  EXPECT_GE(bounds->first.x, 200);
  EXPECT_LE(bounds->second.x, 350);
  EXPECT_GE(bounds->first.y, 170);
  EXPECT_LE(bounds->second.y, 210);
  EXPECT_GT(bounds->second.x - bounds->first.x, 100) << "it still uses the rect's width";
  EXPECT_GT(bounds->second.y - bounds->first.y, 20) << "on more than one line (16 texels high)";
}

TEST_F(UiPaintTest, WhatDoesNotFitEvenAtTheSmallestSizeIsCutOffAtTheRect) {
  Panel("Back", {0, 0}, {1280, 720}, {0, 0, 0});
  // 60 x 40 reference units at (610, 340): texels 305 to 335 across, 170 to 190 down.
  engine::SceneObject& box = Panel("Box", {610, 340}, {60, 40}, {0, 0, 0});
  // A single word without spaces offers no place to wrap, so what is left over has to be clipped.
  box.Add<ui::Text>().text = std::string(80, 'W');
  const Picture picture = Draw();
  int inside = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // The limit is far lower than in BrightBounds, so that even the faint edge of a letter
      // outside the rect counts as drawn there.
      if (picture.At(x, y).r < 24) continue;
      const bool in = x >= 305 && x < 335 && y >= 170 && y < 190;
      EXPECT_TRUE(in) << "text drawn at texel " << x << ", " << y;
      // Stops at the first stray texel; otherwise a missing clip would report a failure for each
      // of very many texels.
      if (!in) return;
      ++inside;
    }
  }
  EXPECT_GT(inside, 10) << "the part within the rect is drawn";
}

struct Alignment {
  const char* name;
  ui::TextAlignment alignment;
  float expectedMiddle;  // texels across, of the drawn text's middle
};

// Found by gtest through the argument's type and used to show the parameter by name in its output.
void PrintTo(const Alignment& alignment, std::ostream* os) {
  *os << alignment.name;
}

// Takes the canvas and helpers from UiPaintTest and adds the parameter, which TEST_P needs.
class UiTextAlignTest : public UiPaintTest, public ::testing::WithParamInterface<Alignment> {};

// A 600-unit rect from x 200: texels 100 to 400 across.
TEST_P(UiTextAlignTest, ALineSitsWhereItsAlignmentPutsIt) {
  Panel("Back", {0, 0}, {1280, 720}, {0, 0, 0});
  auto& text = Panel("Box", {200, 300}, {600, 80}, {0, 0, 0}).Add<ui::Text>();
  text.text = "Pistol";
  text.alignment = GetParam().alignment;
  const auto bounds = BrightBounds(Draw());
  ASSERT_TRUE(bounds);
  // The middle of the drawn letters is compared, not an edge. For a word 43 texels wide in texels
  // 100 to 400, left gives 100 + 21.5, centre 250 and right 400 - 21.5; the margin of 6 absorbs
  // the font's exact width.
  const float middle = static_cast<float>(bounds->first.x + bounds->second.x) * 0.5f;
  EXPECT_NEAR(middle, GetParam().expectedMiddle, 6.0f);
}

// "Pistol" at 32 units is about 86 units wide: 43 texels.
INSTANTIATE_TEST_SUITE_P(Alignments, UiTextAlignTest,
                         ::testing::Values(Alignment{"Left", ui::TextAlignment::Left, 122},
                                           Alignment{"Center", ui::TextAlignment::Center, 250},
                                           Alignment{"Right", ui::TextAlignment::Right, 378}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(UiPaintTest, ATestAdCoversEverythingWithItsCloseButtonAndABannerSitsInItsPlace) {
  Panel("Back", {0, 0}, {1280, 720}, {1, 0, 0});
  FrameExtras extras;
  extras.ads.banners.push_back(
      {ads_sdk::BannerPlace::Bottom, ads_sdk::BannerSize::Standard, "banner#1"});
  Picture picture = Draw(extras);
  // The backdrop is pure red, so any green comes from the banner. At (100, 5), on the same height
  // but left of it, green must stay at 0.
  EXPECT_GT(At(picture, {640, 5}).g, 200) << "the banner's light face at the bottom centre";
  EXPECT_EQ(At(picture, {100, 5}).g, 0) << "beside it, the game";
  // The banner stays in the extras, so this draws both kinds of ad together. The backdrop's red
  // would be 255 at the point checked next if the ad did not cover it.
  extras.ads.screen = ScreenAdView{"interstitial#2", "ads-test/interstitial", false, 0.0f};
  picture = Draw(extras);
  EXPECT_LT(At(picture, {100, 400}).r, 40) << "the game is covered";
  const ui::Rect close = AdsLayout::CloseButton();
  // Four units in from the button's lower left corner is two texels inside its edge, near the
  // corner rather than on whatever marks its middle.
  EXPECT_GT(At(picture, close.min + glm::vec2(4.0f)).b, 200) << "the close button, top right";
  EXPECT_GT(close.min.x, 1000.0f);
  EXPECT_GT(close.min.y, 600.0f);
}

TEST_F(UiPaintTest, TheOnScreenControlsShowOnlyWhenAskedAndAHeldButtonLightsUp) {
  Panel("Back", {0, 0}, {1280, 720}, {0, 0, 0});
  const ControlButton& fire = OnScreenControls::Buttons().front();
  // Straight up from the centre by 0.8 of the radius: still within the button, but away from its
  // middle.
  const glm::vec2 rim = fire.centre + glm::vec2(0.0f, fire.radius * 0.8f);
  FrameExtras extras;
  EXPECT_EQ(At(Draw(extras), rim).r, 0);
  extras.controls.shown = true;
  const int idle = At(Draw(extras), rim).r;
  // Held buttons are named by the button they stand for, and the controls remain shown. The three
  // readings are at one texel, so the growing red comes from the control's state alone.
  extras.controls.held = {fire.button};
  const int held = At(Draw(extras), rim).r;
  EXPECT_GT(idle, 10);
  EXPECT_GT(held, idle + 60);
}

}  // namespace
}  // namespace render

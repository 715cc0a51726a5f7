// The menu screens drawn offscreen from the real scene files and checked against what their
// scenes lay out (see ScreenPictures.h): their images where the scenes put them, their texts in
// their boxes, nothing of them under a banner.

#include "ScreenPictures.h"

namespace app {
namespace {

// Each test starts a menu scene with chosen stored settings, drives it by a short script, draws a
// frame offscreen and judges the pixels. The order Start, Run, Draw, check matters: Draw refills
// the one picture that At and the checks read, while rectangles, texts and colours come from the
// live world, so checking after a Run without a new Draw would set an old picture against a newer
// scene. The helpers boil pixels down to single measures for what the layout model leaves out,
// such as textured pictures.
class MenuPictures : public ScreenPictures {
 protected:
  // The screen's layout, the texts under the canvas in their boxes and clear of the banners.
  std::vector<std::string> ExpectATidyScreen() {
    const auto checked = ExpectShowsTheLayout();
    // Covered texts are passed over, so an empty result would mean that no text was checked at
    // all.
    EXPECT_FALSE(ExpectTextsInTheirBoxes("Canvas").empty());
    ExpectClearOfAdsAndControls("Canvas");
    return checked;
  }
  // The sum runs from 0 to 765, so a difference of 60 is 20 a channel on average.
  static int Brightness(render::Picture::Texel t) { return t.r + t.g + t.b; }
  // Any grey gives 0 however light it is; (200, 40, 30) gives 170.
  static int Saturation(render::Picture::Texel t) {
    return std::max({t.r, t.g, t.b}) - std::min({t.r, t.g, t.b});
  }
  // The mean colour of the picture over `rect`, 0..255 a channel.
  glm::vec3 MeanOf(const ui::Rect& rect) const {
    glm::vec3 sum(0.0f);
    int count = 0;
    // Bounds are cut to whole pixels with the upper one left out. Unlike CountShowing this does
    // not clip, so `rect` must lie within the picture.
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y) {
      for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
        const render::Picture::Texel t = At(glm::vec2(x, y));
        sum += glm::vec3(t.r, t.g, t.b);
        ++count;
      }
    }
    // A rect without a whole pixel gives black instead of a division by zero.
    return count ? sum / static_cast<float>(count) : sum;
  }
  glm::vec2 CentreOf(const std::string& path) {
    const engine::SceneObject* object = World().Find(path);
    // A missing object fails the test but lets it go on, with the origin as its centre; an ASSERT
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(object) << path;
    return object ? ui::RectOf(*object).Center() : glm::vec2(0.0f);
  }
};

TEST_F(MenuPictures, TheMainMenu) {
  // With Policy stored as 1 the policy panel stays closed; the next test leaves it out and finds
  // the panel open.
  Start("0_MainMenu", {{"Policy", 1}});
  Run("wait 1\nexpect inactive Canvas/PolicyPanel\n");
  Draw("main_menu");
  const auto checked = ExpectATidyScreen();
  EXPECT_TRUE(Has(checked, "Play"));
  EXPECT_TRUE(Has(checked, "Logo"));
  EXPECT_FALSE(Has(checked, "PolicyPanel"));
}

// The policy panel and the exit dialog dim what lies behind them; the link shows as a link.
TEST_F(MenuPictures, ThePolicyPanelOnTheFirstStart) {
  Start("0_MainMenu");
  Run("wait 1\nexpect active Canvas/PolicyPanel\n");
  Draw("main_menu_policy");
  const auto checked = ExpectATidyScreen();
  EXPECT_TRUE(Has(checked, "PolicyPanel"));
  EXPECT_TRUE(Has(checked, "Accept"));
  // The model mixes black into all that was drawn before the panel, so a channel of 0.8 under a
  // dim of 0.5 is expected at 0.4.
  EXPECT_TRUE(Has(checked, "Play")) << "dimmed behind the panel, where the model says";
  const ui::Text* link = World().Find("Canvas/PolicyPanel/SiteLink/Label")->Get<ui::Text>();
  ASSERT_TRUE(link);
  EXPECT_TRUE(link->underline);
  const ui::Rect box = ui::RectOf(*World().Find("Canvas/PolicyPanel/SiteLink/Label"));
  int underlined = 0;
  // Canvas y runs up, so this scans the lower half of the box one pixel row at a time and keeps
  // the fullest row. Letters fill a row only in pieces, while an underline fills it in one long
  // run.
  for (float y = box.min.y; y < box.Center().y; y += 1.0f) {
    const ui::Rect row{{box.min.x, y}, {box.max.x, y + 1.0f}};
    underlined = std::max(underlined, CountShowing(row, link->color));
  }
  EXPECT_GT(underlined, 120) << "a line of the link's colour runs under its words";
}

TEST_F(MenuPictures, TheExitDialog) {
  Start("0_MainMenu", {{"Policy", 1}});
  // The frame between down and up lets the game run once with the key held.
  Run("wait 1\nkey Escape down\nframes 1\nkey Escape up\nwait 0.5\nexpect active "
      "Canvas/ExitDialog\n");
  Draw("main_menu_exit");
  const auto checked = ExpectATidyScreen();
  EXPECT_TRUE(Has(checked, "ExitDialog"));
  EXPECT_TRUE(Has(checked, "Play")) << "dimmed behind the dialog, where the model says";
}

TEST_F(MenuPictures, TheOptionsPanelOverTheMainMenu) {
  Start("0_MainMenu", {{"Policy", 1}, {"options.musicVolume", 3}, {"options.key.Fire1", 15}});
  Run("wait 1\ntap Options\nframes 1\nexpect active Canvas/OptionsPanel\n");
  Draw("main_menu_options");
  // Only the images are compared here, without the text and banner checks of ExpectATidyScreen.
  const auto checked = ExpectShowsTheLayout();
  EXPECT_TRUE(Has(checked, "Box"));
  EXPECT_TRUE(Has(checked, "MusicDown"));
  EXPECT_TRUE(Has(checked, "Fire1"));
}

TEST_F(MenuPictures, TheModeSelectionWithALightFilling) {
  Start("1_ModeSelection", {{"Policy", 1}});
  Run("wait 1\ntap Air\nwait 0.5\nexpect active Canvas/AirOutline\n");
  Draw("mode_selection");
  const auto checked = ExpectATidyScreen();
  EXPECT_TRUE(Has(checked, "AirOutline"));
  engine::SceneObject* light = World().Find("Canvas/Air/Light");
  ASSERT_TRUE(light);
  const float fill = light->Get<ui::Image>()->FillAmount();
  // These bounds keep both sample points below well away from the edge of the fill.
  ASSERT_GT(fill, 0.2f);
  ASSERT_LT(fill, 0.8f) << "caught while it fills";
  const ui::Rect rect = ui::RectOf(*light);
  const glm::vec2 y(0.0f, rect.Center().y);
  const glm::vec3 lit = light->Get<ui::Image>()->color;
  const glm::vec3 panel = World().Find("Canvas/Air")->Get<ui::Image>()->color;
  // Samples the middle of the filled part, then the middle of the rest: on a light 100 wide at
  // fill 0.4 these lie 20 and 70 from its left edge.
  EXPECT_TRUE(Matches(At(glm::vec2(rect.min.x + rect.Size().x * fill * 0.5f, 0.0f) + y), lit))
      << "the filled part shows the light";
  EXPECT_TRUE(
      Matches(At(glm::vec2(rect.min.x + rect.Size().x * (fill + 1.0f) * 0.5f, 0.0f) + y), panel))
      << "the rest shows the panel under it";
  // Each card shows its mode's scenery, and the cards' pictures differ.
  std::vector<glm::vec3> pictures;
  for (const char* mode : {"Land", "Air", "Water", "Boss"}) {
    const glm::vec3 mean =
        MeanOf(ui::RectOf(*World().Find(std::string("Canvas/") + mode + "/Picture")));
    const glm::vec3 card = World().Find(std::string("Canvas/") + mode)->Get<ui::Image>()->color;
    // The mean is in 0..255 and the card's colour in 0..1, hence the scaling. A distance of 40 is
    // about 23 in each channel when all three differ alike.
    EXPECT_GT(glm::length(mean - card * 255.0f), 40.0f) << mode << " shows a picture on its card";
    for (const glm::vec3& other : pictures) {
      EXPECT_GT(glm::length(mean - other), 15.0f) << mode << " looks like no other mode";
    }
    // Added only after the comparison, so a mode is never compared with itself and each pair is
    // compared once.
    pictures.push_back(mean);
  }
}

TEST_F(MenuPictures, TheLevelSelectionWithLocks) {
  Start("2_LevelSelection", {{"Policy", 1}});
  Run("set state Mode 1\nwait 1.5\nexpect inactive Canvas/Modes/Land/Level1/Lock\n"
      "expect active Canvas/Modes/Land/Level2/Lock\nexpect active Canvas/Modes/Land/Outline1\n"
      "expect inactive Canvas/Start/Unavailable\n");
  Draw("level_selection");
  const auto checked = ExpectATidyScreen();
  EXPECT_TRUE(Has(checked, "Lock")) << "the locks were drawn and checked";
  const engine::SceneObject* outline = World().Find("Canvas/Modes/Land/Outline1");
  const ui::Rect rim = ui::RectOf(*outline);
  EXPECT_TRUE(
      Matches(At(glm::vec2(rim.min.x + 3.0f, rim.Center().y)), outline->Get<ui::Image>()->color))
      << "the current level is marked";
  // The same offset on both cards compares the same spot of each.
  const glm::vec2 open = CentreOf("Canvas/Modes/Land/Level1") + glm::vec2(-60.0f, 0.0f);
  const glm::vec2 locked = CentreOf("Canvas/Modes/Land/Level2") + glm::vec2(-60.0f, 0.0f);
  EXPECT_LT(Brightness(At(locked)), Brightness(At(open)) - 60) << "a locked level is shaded";
  const render::Picture::Texel icon = At(CentreOf("Canvas/Modes/Land/Level2/Lock/Icon"));
  EXPECT_GT(icon.r, 180) << "the lock icon shows on a locked level";
  // Red well above blue asks for a warm colour: a light grey of (200, 200, 200) would pass the
  // check before but fails this one.
  EXPECT_GT(icon.r, icon.b + 80);
}

// Start on a locked level keeps its place but looks unavailable: greyed, with a lock.
TEST_F(MenuPictures, StartLooksUnavailableOnALockedLevel) {
  Start("2_LevelSelection", {{"Policy", 1}});
  Run("set state Mode 1\nwait 1\n");
  Draw("level_selection_open");
  // The pixel is taken now because the second Draw replaces the picture.
  const render::Picture::Texel available = At(CentreOf("Canvas/Start") + glm::vec2(-120, 30));
  Run("tap Level3\nwait 0.2\nexpect active Canvas/Start/Unavailable\n");
  Draw("level_selection_locked");
  const auto checked = ExpectATidyScreen();
  EXPECT_TRUE(Has(checked, "Unavailable"));
  const render::Picture::Texel unavailable = At(CentreOf("Canvas/Start") + glm::vec2(-120, 30));
  EXPECT_GT(Saturation(available), 150) << "an open level's Start is in its colour";
  EXPECT_LT(Saturation(unavailable), 60) << "a locked level's Start is greyed";
}

// While the next screen waits to load, the spinner turns and the bar creeps on.
TEST_F(MenuPictures, TheLoadingPanelMovesThroughTheWait) {
  Start("1_ModeSelection", {{"Policy", 1}});
  Run("wait 1\ntap Select\nwait 1\nexpect active Canvas/LoadingAd\n");
  Draw("mode_loading_early");
  // This must be a copy, since the next Draw overwrites picture_.
  const render::Picture early = picture_;
  const float earlyFill =
      World().Find("Canvas/LoadingAd/Bar/FillingAd")->Get<ui::Image>()->FillAmount();
  Run("wait 0.35\n");
  Draw("mode_loading");
  ExpectATidyScreen();
  const float laterFill =
      World().Find("Canvas/LoadingAd/Bar/FillingAd")->Get<ui::Image>()->FillAmount();
  EXPECT_GT(laterFill, earlyFill) << "the bar does not stand still before the load begins";
  const ui::Rect spinner = ui::RectOf(*World().Find("Canvas/LoadingAd/Spinner"));
  int changed = 0;
  for (int y = static_cast<int>(spinner.min.y); y < static_cast<int>(spinner.max.y); ++y) {
    for (int x = static_cast<int>(spinner.min.x); x < static_cast<int>(spinner.max.x); ++x) {
      // Picture rows count from the top and canvas y from the bottom, so y 0 is row 719. At does
      // this flip too, but reads only the current picture.
      const int row = kPicture.y - 1 - y;
      if (Brightness(early.At(x, row)) != Brightness(picture_.At(x, row))) ++changed;
    }
  }
  EXPECT_GT(changed, 100) << "the spinner turned";
}

// The showroom: the gun on its turntable, its list and finishes tidy; a finish changes the gun.
TEST_F(MenuPictures, TheWeaponSelectionDressesItsGun) {
  Start("WeaponSelection", {{"Policy", 1}});
  Run("wait 3.6\nexpect inactive Canvas/Hint\ntap Gun6\nwait 0.1\nexpect active Ak47\n");
  Draw("weapon_selection_steel");
  EXPECT_FALSE(ExpectTextsInTheirBoxes("Canvas").empty());
  ExpectClearOfAdsAndControls("Canvas");
  // Gold-looking pixels where the gun turns, left of the list and above the finishes.
  const ui::Rect stage{{300.0f, 160.0f}, {850.0f, 620.0f}};
  // Reads whatever picture was drawn last, so the same call counts before and after the finish
  // changes.
  const auto golden = [&] {
    int count = 0;
    for (int y = static_cast<int>(stage.min.y); y < static_cast<int>(stage.max.y); ++y) {
      for (int x = static_cast<int>(stage.min.x); x < static_cast<int>(stage.max.x); ++x) {
        const render::Picture::Texel t = At(glm::vec2(x, y));
        // Green and blue are measured against red, so the test holds in light and shade: (200,
        // 150, 90) counts, as 150 > 140 and 90 < 110, while a grey fails on blue.
        if (t.r > 120 && t.g > 0.7 * t.r && t.b < 0.55 * t.r) ++count;
      }
    }
    return count;
  };
  const int before = golden();
  Run("tap Texture2\nwait 0.1\n");
  Draw("weapon_selection");
  // Counting the gain keeps golden pixels that were there before from passing the test.
  EXPECT_GT(golden(), before + 1500) << "the gold finish shows on the gun";
}

}  // namespace
}  // namespace app

// The menu screens drawn offscreen from the real scene files and checked against what their
// scenes lay out (see ScreenPictures.h).

#include "ScreenPictures.h"

namespace app {
namespace {

// Adds nothing to ScreenPictures; the name gives the menu tests a suite of their own.
class MenuPictures : public ScreenPictures {};

TEST_F(MenuPictures, TheMainMenu) {
  // With Policy stored as 1 the panel stays inactive, as the script confirms; the next test starts
  // without the setting and sees the panel.
  Start("0_MainMenu", {{"Policy", 1}});
  Run("wait 1\nexpect inactive Canvas/PolicyPanel\n");
  Draw("main_menu");
  const auto checked = ExpectShowsTheLayout();
  EXPECT_TRUE(Has(checked, "Play"));
  EXPECT_TRUE(Has(checked, "Background"));
  // An inactive object must be missing from the checked list, not merely pass its check.
  EXPECT_FALSE(Has(checked, "PolicyPanel"));
}

TEST_F(MenuPictures, ThePolicyPanelOnTheFirstStart) {
  Start("0_MainMenu");
  Run("wait 1\nexpect active Canvas/PolicyPanel\n");
  Draw("main_menu_policy");
  const auto checked = ExpectShowsTheLayout();
  EXPECT_TRUE(Has(checked, "PolicyPanel"));
  EXPECT_TRUE(Has(checked, "Accept"));
}

TEST_F(MenuPictures, TheOptionsPanelOverTheMainMenu) {
  Start("0_MainMenu", {{"Policy", 1}, {"options.musicVolume", 3}, {"options.key.Fire1", 15}});
  Run("wait 1\ntap Options\nframes 1\nexpect active Canvas/OptionsPanel\n");
  Draw("main_menu_options");
  const auto checked = ExpectShowsTheLayout();
  EXPECT_TRUE(Has(checked, "Box"));
  EXPECT_TRUE(Has(checked, "MusicDown"));
  EXPECT_TRUE(Has(checked, "Fire1"));
}

TEST_F(MenuPictures, TheModeSelectionWithALightFilling) {
  Start("1_ModeSelection", {{"Policy", 1}});
  // The half second leaves the light partly filled. A change to how fast it fills shows up first
  // in the two bounds on `fill` below.
  Run("wait 1\ntap Air\nwait 0.5\nexpect active Canvas/AirOutline\n");
  Draw("mode_selection");
  const auto checked = ExpectShowsTheLayout();
  EXPECT_TRUE(Has(checked, "AirOutline"));
  engine::SceneObject* light = World().Find("Canvas/Air/Light");
  ASSERT_TRUE(light);
  const float fill = light->Get<ui::Image>()->FillAmount();
  // Between 0.2 and 0.8 each part is at least a fifth of the width, so its middle lies at least a
  // tenth of the width from the edge between them.
  ASSERT_GT(fill, 0.2f);
  ASSERT_LT(fill, 0.8f) << "caught while it fills";
  const ui::Rect rect = ui::RectOf(*light);
  // Holds the height alone, to be added to points that hold x alone.
  const glm::vec2 y(0.0f, rect.Center().y);
  const glm::vec3 lit = light->Get<ui::Image>()->color;
  const glm::vec3 panel = World().Find("Canvas/Air")->Get<ui::Image>()->color;
  // The middle of the filled part: at a fill of 0.5 and a width of 100, 25 from the left edge.
  EXPECT_TRUE(Matches(At(glm::vec2(rect.min.x + rect.Size().x * fill * 0.5f, 0.0f) + y), lit))
      << "the filled part shows the light";
  // The middle of the unfilled part, halfway from `fill` to 1: 75 from the left edge in the same
  // example.
  EXPECT_TRUE(
      Matches(At(glm::vec2(rect.min.x + rect.Size().x * (fill + 1.0f) * 0.5f, 0.0f) + y), panel))
      << "the rest shows the panel under it";
}

TEST_F(MenuPictures, TheLevelSelectionWithLocks) {
  Start("2_LevelSelection", {{"Policy", 1}});
  Run("set state Mode 1\nwait 1.5\nexpect inactive Canvas/Modes/Land/Level1/Lock\n"
      "expect active Canvas/Modes/Land/Level2/Lock\n");
  Draw("level_selection");
  const auto checked = ExpectShowsTheLayout();
  EXPECT_TRUE(Has(checked, "Lock")) << "the locks were drawn and checked";
  // Both samples sit 8 in from their button's min corner, so the two levels are compared at the
  // same spot of the button.
  const glm::vec2 open =
      ui::RectOf(*World().Find("Canvas/Modes/Land/Level1")).min + glm::vec2(8.0f);
  const glm::vec2 locked =
      ui::RectOf(*World().Find("Canvas/Modes/Land/Level2")).min + glm::vec2(8.0f);
  const auto brightness = [](render::Picture::Texel t) { return t.r + t.g + t.b; };
  // The margin of 20 is on the sum of three channels, about 7 for each: if the open level sums to
  // 320, the locked one must be under 300.
  EXPECT_LT(brightness(At(locked)), brightness(At(open)) - 20) << "a locked level is shaded";
}

}  // namespace
}  // namespace app

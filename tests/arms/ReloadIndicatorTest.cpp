/*
 * Runs launchers through a reload and watches the fill of an image. The indicator is provided to
 * the world as its reload display, and a holder object names the image's object as its filling. An
 * empty launcher starts reloading on the next frame, and its layer decides whether the image
 * follows.
 */
#include "arms/ReloadIndicator.h"

#include "HeroWeaponsFixture.h"
#include "arms/ReloadingMissile.h"
#include "platform/ui/Image.h"

namespace game {
namespace {

class ReloadIndicatorTest : public HeroWeaponsTest {
 protected:
  ReloadIndicatorTest() {
    world.Provide<weapons::ReloadDisplay>(&indicator);
    engine::SceneObject& bar = world.CreateObject("Filling");
    image = &bar.Add<ui::Image>();
    holder = &world.CreateObject("ReloadingMissile").Add<ReloadingMissile>();
    holder->filling = engine::ObjectRef(&bar);
  }
  // A launcher out of ammunition with a reload of 2 s, on `layer`.
  weapons::GroundLauncher& Empty(int layer) {
    // Replaces the helper's 1000 shots with an empty magazine of 6, which is what sets off the
    // reload.
    auto& launcher = Launcher<weapons::GroundLauncher>("missiles");
    launcher.Object().SetLayer(layer);
    launcher.Ammo = 0;
    launcher.AmmoMax = 6;
    launcher.ReloadTime = 2.0f;
    return launcher;
  }

  ReloadIndicator indicator;
  ui::Image* image = nullptr;
  ReloadingMissile* holder = nullptr;
};

TEST_F(ReloadIndicatorTest, TheHolderPublishesItselfWhenCreated) {
  EXPECT_EQ(ReloadingMissile::Static.Get(), holder);
}

TEST_F(ReloadIndicatorTest, ALayer30ReloadFillsAQuarterAtHalfASecondAndExactlyOneAtTheEnd) {
  weapons::GroundLauncher& launcher = Empty(ReloadIndicator::kIndicatorLayer);
  Frames(1);  // the reload begins
  ASSERT_TRUE(launcher.Reloading);
  // Fill is elapsed time over reload time: 0.5 s of 2 s gives 0.25. The small slack in the loop
  // keeps rounding in the summed frame times from adding a frame.
  const double start = world.Time().time;
  while (world.Time().time < start + 0.5 - 1e-6) Frames(1);
  EXPECT_NEAR(image->FillAmount(), 0.25f, 1e-3f);
  while (launcher.Reloading) {
    EXPECT_LT(image->FillAmount(), 1.0f);
    Frames(1);
  }
  EXPECT_EQ(image->FillAmount(), 1.0f);
  EXPECT_EQ(launcher.Ammo, 6) << "full from the frame the reload ends";
  Frames(10);
  EXPECT_EQ(image->FillAmount(), 1.0f) << "stays full";
}

TEST_F(ReloadIndicatorTest, OtherLayersReloadWithoutTouchingTheIndicator) {
  image->SetFillAmount(0.4f);
  weapons::GroundLauncher& launcher = Empty(0);
  // 30 frames are 0.5 s, still inside the 2 s reload; the 100 that follow bring it to about 2.17
  // s, past its end.
  Frames(30);
  EXPECT_TRUE(launcher.Reloading);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);
  Frames(100);
  EXPECT_FALSE(launcher.Reloading);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);
}

TEST_F(ReloadIndicatorTest, AFillingWithoutAnImageIsReportedOnce) {
  holder->filling = engine::ObjectRef(&world.CreateObject("bare"));
  Empty(ReloadIndicator::kIndicatorLayer);
  Frames(20);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("filling"), std::string::npos) << errors[0];
  // The report was expected; left in the list, it would fail the test in TearDown.
  errors.clear();
}

}  // namespace
}  // namespace game

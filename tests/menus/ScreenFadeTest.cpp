// The screen fades: timing on game time, time scale 0, blocking, inactive panels, overlapping
// fades, the static single instances, and the reveal of a screen as it opens.

#include "menus/FadeOnStart.h"
#include "menus/FadeScript.h"
#include "menus/SwitchFadeScript.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/ui/Image.h"

namespace game {
namespace {

using engine::SceneObject;

class ScreenFadeTest : public engine::WorldTest {
 protected:
  ScreenFadeTest() { engine::AddRegisteredTypes(registry); }
  // The single instances would otherwise outlive this test's world.
  ~ScreenFadeTest() override {
    FadeScript::Static = {};
    SwitchFadeScript::Static = {};
  }

  // A fade behaviour on its own object, with a panel (a canvas group and an image) as the child
  // of a canvas.
  template <class Fade>
  Fade& MakeFade(const std::string& name) {
    SceneObject& canvas = world.CreateObject(name + "Canvas");
    SceneObject& panel = world.CreateObject(name + "Panel", &canvas);
    ui::CanvasGroup& group = panel.Add<ui::CanvasGroup>();
    panel.Add<ui::Image>().SetEnabled(false);
    Fade& fade = world.CreateObject(name).Add<Fade>();
    fade.fadeImg = &group;
    return fade;
  }

  static ui::CanvasGroup& Panel(ScreenFade& fade) { return *fade.fadeImg.Get(); }
};

TEST_F(ScreenFadeTest, FadeOutJumpsToOpaqueAndEndsHalfASecondOfGameTimeLater) {
  FadeScript& fade = MakeFade<FadeScript>("Fade");
  ui::CanvasGroup& panel = Panel(fade);
  panel.alpha = 0.0f;  // already transparent: it still jumps to opaque first
  fade.FadeOut();
  EXPECT_EQ(panel.alpha, 1.0f);
  EXPECT_TRUE(panel.Object().Get<ui::Image>()->Enabled());
  EXPECT_TRUE(panel.blocksInput);  // the scene's value, left alone until the end

  Frames(15);
  EXPECT_NEAR(panel.alpha, 0.5f, 1e-4f);
  // Time stopped: the alpha holds, and the fade still owes a quarter of a second of game time.
  world.SetTimeScale(0.0f);
  Frames(120);
  EXPECT_NEAR(panel.alpha, 0.5f, 1e-4f);
  world.SetTimeScale(1.0f);
  Frames(14);
  EXPECT_GT(panel.alpha, 0.0f);
  EXPECT_TRUE(panel.blocksInput);
  Frames(1);
  EXPECT_EQ(panel.alpha, 0.0f);
  EXPECT_FALSE(panel.blocksInput);
}

TEST_F(ScreenFadeTest, FadeInBlocksTouchesAtOnceAndReleasesThemWhenOpaque) {
  FadeScript& fade = MakeFade<FadeScript>("Fade");
  ui::CanvasGroup& panel = Panel(fade);
  panel.blocksInput = false;
  fade.FadeIn();
  EXPECT_TRUE(panel.blocksInput);
  EXPECT_EQ(panel.alpha, 0.0f);
  Frames(29);
  EXPECT_LT(panel.alpha, 1.0f);
  EXPECT_TRUE(panel.blocksInput);
  Frames(1);
  EXPECT_EQ(panel.alpha, 1.0f);
  EXPECT_FALSE(panel.blocksInput);
}

// The screens whose code never fades carry FadeOnStart: they open dark and are revealed.
TEST_F(ScreenFadeTest, AScreenWithFadeOnStartOpensDarkAndIsRevealed) {
  FadeScript& fade = MakeFade<FadeScript>("Fade");
  ui::CanvasGroup& panel = Panel(fade);
  panel.alpha = 0.0f;
  world.CreateObject("Reveal").Add<FadeOnStart>();
  Frames(1);
  EXPECT_NEAR(panel.alpha, 1.0f, 0.05f);
  EXPECT_TRUE(panel.Object().Get<ui::Image>()->Enabled());
  Frames(31);
  EXPECT_EQ(panel.alpha, 0.0f);
}

TEST_F(ScreenFadeTest, FadeOnStartWithoutAFadeDoesNothing) {
  world.CreateObject("Reveal").Add<FadeOnStart>();
  Frames(2);
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ScreenFadeTest, TheSwitchFadeTakesOneAndAHalfSeconds) {
  SwitchFadeScript& fade = MakeFade<SwitchFadeScript>("Switch");
  fade.FadeOut();
  Frames(89);
  EXPECT_GT(Panel(fade).alpha, 0.0f);
  Frames(1);
  EXPECT_EQ(Panel(fade).alpha, 0.0f);
}

TEST_F(ScreenFadeTest, EachStepRunsAtTheEndOfTheFrame) {
  FadeScript& fade = MakeFade<FadeScript>("Fade");
  engine::Recorder& watcher = Rec(Make("Watcher"));
  float seenAfterFrame = -1.0f;
  watcher.onHook = [&](engine::Recorder&, std::string_view hook) {
    if (hook == "OnAfterFrame") seenAfterFrame = Panel(fade).alpha;
  };
  fade.FadeOut();
  Frames(1);
  EXPECT_EQ(seenAfterFrame, 1.0f);  // the frame's step had not run yet when after-frame ran
  EXPECT_LT(Panel(fade).alpha, 1.0f);
}

TEST_F(ScreenFadeTest, FadeOutOnAnInactivePanelFadesItButLeavesItInactive) {
  FadeScript& fade = MakeFade<FadeScript>("Fade");
  ui::CanvasGroup& panel = Panel(fade);
  panel.Object().SetActive(false);
  fade.FadeOut();
  RunSeconds(1.0f);
  EXPECT_FALSE(panel.Object().ActiveSelf());
  EXPECT_TRUE(panel.Object().Get<ui::Image>()->Enabled());
  EXPECT_EQ(panel.alpha, 0.0f);
}

TEST_F(ScreenFadeTest, OverlappingFadesBothWriteUntilEachEndsAndTheFirstEndReleasesThePanel) {
  FadeScript& fade = MakeFade<FadeScript>("Fade");
  ui::CanvasGroup& panel = Panel(fade);
  fade.FadeOut();
  Frames(15);  // 0.25 s
  fade.FadeIn();
  Frames(3);
  // Both ran this frame; the cover, started later, wrote last.
  EXPECT_NEAR(panel.alpha, 0.1f, 1e-4f);
  Frames(12);  // 0.5 s: the reveal ends and lets touches through while the cover goes on
  EXPECT_FALSE(panel.blocksInput);
  EXPECT_NEAR(panel.alpha, 0.5f, 1e-4f);
  Frames(15);
  EXPECT_EQ(panel.alpha, 1.0f);
  EXPECT_FALSE(panel.blocksInput);
}

TEST_F(ScreenFadeTest, TheLastFadeCreatedOfEachKindIsStaticAndGoneWithItsObject) {
  FadeScript& first = MakeFade<FadeScript>("First");
  SwitchFadeScript& switcher = MakeFade<SwitchFadeScript>("Switch");
  EXPECT_EQ(FadeScript::Static.Get(), &first);
  FadeScript& second = MakeFade<FadeScript>("Second");
  EXPECT_EQ(FadeScript::Static.Get(), &second);
  EXPECT_EQ(SwitchFadeScript::Static.Get(), &switcher);
  world.Destroy(second.Object());
  Frames(1);
  EXPECT_EQ(FadeScript::Static.Get(), nullptr);
}

}  // namespace
}  // namespace game

// The HUD the kits leave to the renderer, read back pixel by pixel: the minimap's disc and dots
// inside its panel, and the launchers' crosshair at the picture's centre.

#include <gtest/gtest.h>

#include "platform/engine/WorldFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/minimap/Minimap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/weapons/Launcher.h"
#include "platform/weapons/Strikes.h"
#include "render/FrameRenderer.h"
#include "render/OffscreenGl.h"

namespace render {
namespace {

// A blue screen behind a HUD canvas holding the map panel: 200 x 200 reference units at
// (100, 100), so its centre is (200, 200) and its disc's radius 100 units. The map follows a
// player at world (10, 0, 10) over a range of 50.
class HudPaintTest : public engine::WorldTest {
 protected:
  static constexpr glm::ivec2 kWindow{640, 360};  // half the reference canvas: two units a pixel

  void SetUp() override {
    REQUIRE_OFFSCREEN_GL();
    renderer_ = std::make_unique<FrameRenderer>();
    ASSERT_TRUE(renderer_->Valid()) << renderer_->Error();
    canvas_ = &world.CreateObject("HUD");
    canvas_->Add<ui::Canvas>();
    Place(world.CreateObject("Back", canvas_), {0, 0}, {1280, 720}).Add<ui::Image>().color = {0, 0,
                                                                                              1};
    player_ = &world.CreateObject("Player");
    player_->GetTransform().SetPosition({10, 0, 10});
    map_ = &Place(world.CreateObject("map", canvas_), {100, 100}, {200, 200});
    minimap_ = &map_->Add<minimap::Minimap>();
    minimap_->target = player_;
    minimap_->range = 50.0f;
  }

  static engine::SceneObject& Place(engine::SceneObject& object, glm::vec2 at, glm::vec2 size) {
    auto& layout = object.Add<ui::RectLayout>();
    layout.anchor = ui::Anchor::BottomLeft;
    layout.x = at.x;
    layout.y = at.y;
    layout.width = size.x;
    layout.height = size.y;
    return object;
  }
  engine::SceneObject& Enemy(glm::vec3 at) {
    engine::SceneObject& enemy = world.CreateObject("Enemy");
    enemy.SetTag("Enemy");
    enemy.GetTransform().SetPosition(at);
    return enemy;
  }

  Picture Draw() {
    renderer_->Draw(world, kWindow, {});
    return renderer_->Read();
  }
  // The texel at reference point `p`.
  static Picture::Texel At(const Picture& picture, glm::vec2 p) {
    return picture.At(static_cast<int>(p.x / 2), static_cast<int>((720.0f - p.y) / 2));
  }
  static bool Blue(Picture::Texel t) { return t.r < 10 && t.g < 10 && t.b > 245; }
  static bool Green(Picture::Texel t) { return t.g > 200 && t.r < 100 && t.b < 120; }
  static bool Red(Picture::Texel t) { return t.r > 200 && t.g < 80 && t.b < 80; }
  // The dark disc over the blue screen.
  static bool Disc(Picture::Texel t) { return t.r < 40 && t.g < 40 && t.b > 60 && t.b < 140; }
  static bool White(Picture::Texel t) { return t.r > 230 && t.g > 230 && t.b > 230; }

  std::unique_ptr<FrameRenderer> renderer_;
  engine::SceneObject* canvas_ = nullptr;
  engine::SceneObject* player_ = nullptr;
  engine::SceneObject* map_ = nullptr;
  minimap::Minimap* minimap_ = nullptr;
};

TEST_F(HudPaintTest, TheMapShowsThePlayerAtTheCentreAndEnemiesNorthUpInsideItsPanel) {
  Enemy({35, 0, 10});   // 25 east: half the range, half the disc's radius to the right
  Enemy({10, 0, -30});  // 40 south: four fifths of the radius down
  const Picture picture = Draw();
  EXPECT_TRUE(Green(At(picture, {200, 200})));
  EXPECT_TRUE(Red(At(picture, {250, 200})));
  EXPECT_TRUE(Red(At(picture, {200, 120})));
  EXPECT_TRUE(Disc(At(picture, {200, 250}))) << "the disc, no dot north";
  EXPECT_TRUE(Disc(At(picture, {150, 200})));
  EXPECT_TRUE(Blue(At(picture, {105, 105}))) << "the panel's corner lies outside the disc";
  EXPECT_TRUE(Blue(At(picture, {400, 200}))) << "nothing beside the panel";
}

TEST_F(HudPaintTest, AnEnemyBeyondTheRangePointsItsWayFromTheRim) {
  Enemy({410, 0, 10});  // far east
  const Picture picture = Draw();
  // The disc spans 100 each side of its centre (200, 200): the pointer just inside its east rim.
  EXPECT_TRUE(Red(At(picture, {290, 200})));
  EXPECT_TRUE(Disc(At(picture, {250, 200}))) << "no dot within the map";
  EXPECT_TRUE(Disc(At(picture, {290, 230}))) << "a pointer, not a band round the rim";
}

TEST_F(HudPaintTest, AnEnemyOnThePlayerIsDrawnUnderThePlayersDot) {
  Enemy({11, 0, 10});
  EXPECT_TRUE(Green(At(Draw(), {200, 200})));
}

TEST_F(HudPaintTest, NothingIsDrawnWhileTheMapIsHiddenAndOnlyTheDiscWithoutAPlayer) {
  Enemy({35, 0, 10});
  map_->SetActive(false);
  Picture picture = Draw();
  for (glm::vec2 p : {glm::vec2(200, 200), glm::vec2(250, 200), glm::vec2(150, 200)}) {
    EXPECT_TRUE(Blue(At(picture, p))) << p.x << ", " << p.y;
  }
  map_->SetActive(true);
  canvas_->Get<ui::Canvas>()->SetEnabled(false);
  EXPECT_FALSE(Disc(At(Draw(), {150, 200}))) << "its canvas is off";
  canvas_->Get<ui::Canvas>()->SetEnabled(true);
  minimap_->SetEnabled(false);
  EXPECT_TRUE(Blue(At(Draw(), {150, 200}))) << "the minimap is off";
  minimap_->SetEnabled(true);
  player_->SetActive(false);
  picture = Draw();
  EXPECT_TRUE(Disc(At(picture, {200, 200})));
  EXPECT_TRUE(Disc(At(picture, {250, 200})));
}

TEST_F(HudPaintTest, InFlightTheMapShowsTheSkyAndStillEveryEnemy) {
  Enemy({35, 0, 10});
  minimap_->settings.layerMask = minimap::MinimapSettings::kNoLayers;
  const Picture picture = Draw();
  EXPECT_TRUE(Red(At(picture, {250, 200})));
  EXPECT_FALSE(Disc(At(picture, {150, 200}))) << "no ground under the flyer";
  EXPECT_FALSE(Blue(At(picture, {150, 200}))) << "but the disc is there";
}

TEST_F(HudPaintTest, AHurtReddensTheEdgesAndAKillMarksTheMiddleOfThePicture) {
  weapons::Strikes strikes;
  world.Provide(&strikes);
  player_->SetTag("Player");
  engine::SceneObject& enemy = Enemy({20, 0, 10});
  Frames(1);
  const auto reddish = [](Picture::Texel t) { return t.r > t.b + 40; };
  const Picture calm = Draw();
  EXPECT_FALSE(reddish(At(calm, {640, 10})));
  strikes.Add(*player_, 0.3f, false, world.Time().time);
  Picture picture = Draw();
  for (glm::vec2 edge :
       {glm::vec2(640, 10), glm::vec2(640, 710), glm::vec2(10, 360), glm::vec2(1270, 360)}) {
    EXPECT_TRUE(reddish(At(picture, edge))) << edge.x << ", " << edge.y;
  }
  EXPECT_FALSE(reddish(At(picture, {640, 360}))) << "the middle stays clear";

  RunSeconds(1.0f);
  strikes.BeginShot(player_, {10, 0, 10});
  strikes.Add(enemy, 1.0f, true, world.Time().time);
  strikes.EndShot();
  picture = Draw();
  EXPECT_FALSE(reddish(At(picture, {640, 10}))) << "the hurt has faded";
  // The kill mark's strokes run out along the diagonals from the middle.
  EXPECT_TRUE(Red(At(picture, {640 + 20, 360 + 20})));
  EXPECT_TRUE(Red(At(picture, {640 - 20, 360 - 20})));
}

TEST_F(HudPaintTest, AMapWithoutARadiusShowsThePlayerAndNoEnemy) {
  Enemy({35, 0, 10});
  minimap_->radius = 0.0f;
  const Picture picture = Draw();
  EXPECT_TRUE(Green(At(picture, {200, 200})));
  EXPECT_TRUE(Disc(At(picture, {250, 200})));
}

struct CrosshairCase {
  const char* name;
  bool objectActive, enabled, selected, showCrosshair;
  float timeScale;
  bool drawn;
};

class HudCrosshair : public HudPaintTest, public ::testing::WithParamInterface<CrosshairCase> {};

TEST_P(HudCrosshair, ACrossAtTheCentreOnlyForAShownSelectedLauncher) {
  const CrosshairCase& c = GetParam();
  engine::SceneObject& gun = world.CreateObject("gun");
  auto& launcher = gun.Add<weapons::GroundLauncher>();
  launcher.SetEnabled(c.enabled);
  launcher.Active = c.selected;
  launcher.ShowCrosshair = c.showCrosshair;
  gun.SetActive(c.objectActive);
  world.SetTimeScale(c.timeScale);
  const Picture picture = Draw();
  // Arms from 4 to 18 units out of the centre (640, 360), the centre itself left open.
  for (glm::vec2 arm :
       {glm::vec2(651, 360), glm::vec2(629, 360), glm::vec2(640, 371), glm::vec2(640, 349)}) {
    EXPECT_EQ(White(At(picture, arm)), c.drawn) << arm.x << ", " << arm.y;
  }
  EXPECT_TRUE(Blue(At(picture, {640, 360})));
  EXPECT_TRUE(Blue(At(picture, {660, 380})));
}

INSTANTIATE_TEST_SUITE_P(
    Launchers, HudCrosshair,
    ::testing::Values(CrosshairCase{"Shown", true, true, true, true, 1.0f, true},
                      CrosshairCase{"FlagOff", true, true, true, false, 1.0f, false},
                      CrosshairCase{"NotSelected", true, true, false, true, 1.0f, false},
                      CrosshairCase{"Disabled", true, false, true, true, 1.0f, false},
                      CrosshairCase{"ObjectInactive", false, true, true, true, 1.0f, false},
                      CrosshairCase{"GameStopped", true, true, true, true, 0.0f, false}),
    [](const auto& c) { return std::string(c.param.name); });

// A seeker with a target straight ahead of the camera: corner brackets round the picture's centre,
// twice as wide while the lock starts, yellow until it holds and red after.
TEST_F(HudPaintTest, TheLockOnBracketsCloseInAndTurnRedOnceLocked) {
  world.CreateObject("camera").Add<graphics::Camera>();
  auto& gun = world.CreateObject("gun").Add<weapons::GroundLauncher>();
  gun.Seeker = true;
  gun.TimeToLock = 10.0f;
  Enemy({0, 0, 20});
  world.Step(1.0f / 60.0f);
  ASSERT_TRUE(gun.Target.Get());
  // On a bracket's top arm, a little in from its corner (34 reference units out once locked).
  const auto armShows = [this](float half, auto colour) {
    const Picture picture = Draw();
    const glm::vec2 arm(640.0f + half - 6.0f, 360.0f + half);
    return colour(At(picture, arm));
  };
  // The arms are thin at this size: their colour comes blended with the blue behind.
  const auto yellow = [](Picture::Texel t) { return t.r > 140 && t.g > 110 && t.r > t.b + 40; };
  const auto red = [](Picture::Texel t) { return t.r > 140 && t.g < 90 && t.r > t.b + 40; };
  EXPECT_TRUE(armShows(68.0f, yellow)) << "locking: twice the size";
  EXPECT_FALSE(armShows(34.0f, yellow));
  gun.TimeToLock = 0.0f;
  EXPECT_TRUE(armShows(34.0f, red)) << "locked";
  EXPECT_FALSE(armShows(68.0f, red));
}

TEST_F(HudPaintTest, NoLauncherNoCross) {
  EXPECT_TRUE(Blue(At(Draw(), {651, 360})));
}

}  // namespace
}  // namespace render

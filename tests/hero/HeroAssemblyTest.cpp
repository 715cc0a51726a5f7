#include <string>
#include <vector>

#include "HeroPlayFixture.h"
#include "hero/AirHero.h"
#include "hero/WaterHero.h"
#include "hero/WeaponsHandler.h"
#include "menus/FadeScript.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace game {
namespace {

// The screen's parts whose switching on the hand-over note in the event list.
class ProbeCanvas : public ui::Canvas {
 public:
  void OnEnabled() override { Note(*this, "controls on"); }
};
class ProbeImage : public ui::Image {
 public:
  void OnEnabled() override { Note(*this, "fade image on"); }
};

// The sequence object as the level holds it: inactive until the level starts it, with the
// assembly on a child, so the hand-over must reach the root.
template <class Hero>
class HeroAssemblyTest : public HeroPlayTest {
 protected:
  HeroAssemblyTest() {
    registry.Add<ProbeCanvas>("ProbeCanvas");
    registry.Add<ProbeImage>("ProbeImage");
    sequence.SetActive(false);
    world.CreateObject("Assembly", &sequence).Add<Hero>();
  }

  // The sequence starts; its first frame follows.
  void Start() {
    sequence.SetActive(true);
    Frames(1);
  }
  bool HandedOver() const { return !sequence.ActiveSelf(); }

  // Runs `seconds` less one frame, then checks the hand-over is still to come, then one frame
  // after it is due.
  void ExpectHandOverAfter(float seconds) {
    Frames(static_cast<int>(seconds * 60.0f) - 1);
    ASSERT_FALSE(HandedOver()) << "early";
    Frames(2);
    EXPECT_TRUE(HandedOver()) << "late";
  }

  engine::SceneObject& sequence = Probed("StartAnimation");
};

using Heroes = ::testing::Types<AirHero, WaterHero>;
TYPED_TEST_SUITE(HeroAssemblyTest, Heroes);

TYPED_TEST(HeroAssemblyTest, HandsOverTheWholeSequenceAfterItsFirstFrame) {
  this->world.CreateObject("Game_Controller").template Add<ControllerDouble>();
  this->TakeEvents();
  this->Frames(60 * 20);
  EXPECT_TRUE(this->TakeEvents().empty()) << "not before the level starts it";
  this->Start();
  this->ExpectHandOverAfter(HeroAssembly::kSequenceSeconds);
  EXPECT_TRUE(this->sequence.FindChild("Assembly")->ActiveSelf()) << "only the root goes";
  this->TakeEvents();
  this->sequence.SetActive(true);
  this->Frames(60 * 20);
  EXPECT_TRUE(this->sequence.ActiveSelf()) << "shown again, it does not replay";
  EXPECT_EQ(this->TakeEvents(), std::vector<std::string>{"StartAnimation on"});
}

TYPED_TEST(HeroAssemblyTest, AStoppedGameHoldsTheSequence) {
  this->Start();
  this->Frames(60);
  this->world.SetTimeScale(0.0f);
  this->Frames(60 * 30);
  EXPECT_FALSE(this->HandedOver());
  this->world.SetTimeScale(1.0f);
  this->ExpectHandOverAfter(HeroAssembly::kSequenceSeconds - 1.0f);
}

TYPED_TEST(HeroAssemblyTest, ALevelWithoutItsControllersStillEndsTheSequence) {
  this->Start();
  this->TakeEvents();
  this->Frames(60 * 15);
  EXPECT_TRUE(this->HandedOver());
  EXPECT_EQ(this->TakeEvents(), std::vector<std::string>{"StartAnimation off"});
}

using AirHeroTest = HeroAssemblyTest<AirHero>;

TEST_F(AirHeroTest, HandsOverByStartingTheFlightThenEndingTheSequence) {
  world.CreateObject("Game_Controller").Add<ControllerDouble>();
  Start();
  TakeEvents();
  Frames(60 * 15);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"StartFly", "StartAnimation off"}));
}

class WaterHeroTest : public HeroAssemblyTest<WaterHero> {
 protected:
  WaterHeroTest() {
    world.CreateObject("Game_Controller").Add<ControllerDouble>();
    ScreenDouble& screen = world.CreateObject("GamePlayScript").Add<ScreenDouble>();
    screen.map = HudPanel("Map");
    screen.pause = HudPanel("Pause");
    screen.health = HudPanel("Health");
    screen.controllsCanvas = controls;
    controls.Add<ProbeCanvas>().SetEnabled(false);

    engine::SceneObject& weapons = world.CreateObject("WeaponsHandler");
    weapons.Add<WeaponsHandler>().weapons.emplace_back(&gun);
    gun.ShowCrosshair = false;

    fadeImage.SetEnabled(false);
    fadePanel.Add<FadeScript>().fadeImg = &fadeGroup;
    fadeGroup.alpha = 0.0f;

    // Each event also tells whether the HUD and the fade had come yet.
    events.state = [this] {
      return std::string(gun.ShowCrosshair ? " +hud" : "") +
             (fadeGroup.alpha > 0.0f ? " +fade" : "");
    };
  }

  engine::SceneObject& HudPanel(std::string name) {
    engine::SceneObject& panel = Probed(std::move(name));
    panel.SetActive(false);
    return panel;
  }

  engine::SceneObject& controls = world.CreateObject("Controls");
  weapons::GroundLauncher& gun = Launcher<weapons::GroundLauncher>("Gun");
  engine::SceneObject& fadePanel = world.CreateObject("Fade");
  ui::CanvasGroup& fadeGroup = fadePanel.Add<ui::CanvasGroup>();
  ProbeImage& fadeImage = fadePanel.Add<ProbeImage>();
};

TEST_F(WaterHeroTest, HandsOverInOrderScreenControlsSetUpHudFadeThenTheEnd) {
  Start();
  TakeEvents();
  Frames(60 * 15);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{
                              "Map on", "Pause on", "Health on", "controls on", "SetInitial",
                              "fade image on +hud", "StartAnimation off +hud +fade"}));
  EXPECT_TRUE(controls.Get<ui::Canvas>()->Enabled());
  Frames(60);
  EXPECT_EQ(fadeGroup.alpha, 0.0f) << "the fade has revealed the level";
}

TEST_F(WaterHeroTest, ControlsWithoutACanvasAreReportedAndTheRestGoesOn) {
  ScreenDouble* screen = world.Find("GamePlayScript")->Get<ScreenDouble>();
  screen->controllsCanvas = world.CreateObject("Bare");
  Start();
  Frames(60 * 15);
  EXPECT_EQ(errors, std::vector<std::string>{
                        "WaterHero: GamePlayScript.controllsCanvas 'Bare' has no Canvas"});
  errors.clear();
  EXPECT_TRUE(HandedOver());
  EXPECT_TRUE(gun.ShowCrosshair);
}

}  // namespace
}  // namespace game

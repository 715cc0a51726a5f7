/*
 * Builds small level worlds in memory and asks which on-screen controls the player can see and
 * which buttons the hero has no use for. The fixture clears the shared game state and registers
 * the types, Level() adds the objects of a playable level, and the tests then change one condition
 * at a time and ask again. Asking before and after each change shows that the answer follows the
 * present state of the world and not what held when the level was built.
 */
#include "app/ControlsShown.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/ResetVariables.h"
#include "level/GamePlayScript.h"
#include "level/Game_Controller.h"
#include "menus/FadeScript.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace app {
namespace {

class ControlsShownTest : public ::testing::Test {
 protected:
  ControlsShownTest() {
    // The game state is one instance for the whole process, so a Mode or isFly left by an earlier
    // test would otherwise decide the hidden buttons here.
    game::GameManager::ResetInstanceForTests();
    engine::AddRegisteredTypes(registry);
  }

  // A level scene with its screen controller and its controls canvas.
  ui::Canvas& Level() {
    // This behaviour alone is enough to make the world count as a level; the canvas below only
    // adds something that can turn the controls off.
    world.CreateObject("GameManager").Add<game::ResetVariables>();
    engine::SceneObject& controls = world.CreateObject("Controls");
    ui::Canvas& canvas = controls.Add<ui::Canvas>();
    world.CreateObject("GamePlayScript").Add<game::GamePlayScript>().controllsCanvas = &controls;
    return canvas;
  }

  // Declared before the world, which is constructed from it and destroyed before it.
  engine::TypeRegistry registry;
  engine::World world{registry};
};

TEST_F(ControlsShownTest, OnlyInALevel) {
  world.CreateObject("Menu");
  EXPECT_FALSE(OnScreenControlsShown(world));
  Level();
  EXPECT_TRUE(OnScreenControlsShown(world));
}

TEST_F(ControlsShownTest, NotWhileTheGameStands) {
  Level();
  world.SetTimeScale(0.0f);
  EXPECT_FALSE(OnScreenControlsShown(world)) << "story panel, popup or ad break";
  world.SetTimeScale(1.0f);
  EXPECT_TRUE(OnScreenControlsShown(world));
}

TEST_F(ControlsShownTest, FollowTheLevelsControlsCanvas) {
  ui::Canvas& canvas = Level();
  canvas.SetEnabled(false);
  EXPECT_FALSE(OnScreenControlsShown(world)) << "turned off during a hero assembly";
  canvas.SetEnabled(true);
  canvas.Object().SetActive(false);
  EXPECT_FALSE(OnScreenControlsShown(world));
  canvas.Object().SetActive(true);
  EXPECT_TRUE(OnScreenControlsShown(world));
}

TEST_F(ControlsShownTest, NotUnderALoadingPanelOrTheFadePanelWhileAnyOfItShows) {
  Level();
  // Level() has to run first: the behaviour it adds is the one found here.
  game::GamePlayScript& screen = *game::GamePlayScript::Static.Get();
  // Each cover is inactive again before the next pass, so the second panel is seen to hide the
  // controls by itself.
  for (engine::ObjectRef* panel : {&screen.loading, &screen.loadingAd}) {
    engine::SceneObject& cover = world.CreateObject("Loading");
    *panel = &cover;
    EXPECT_FALSE(OnScreenControlsShown(world)) << "the loading panel is up";
    cover.SetActive(false);
    EXPECT_TRUE(OnScreenControlsShown(world));
  }

  engine::SceneObject& fadePanel = world.CreateObject("Fade");
  ui::CanvasGroup& group = fadePanel.Add<ui::CanvasGroup>();
  world.CreateObject("FadeScript").Add<game::FadeScript>().fadeImg = &group;
  // A partly transparent panel still counts as up: 0.3 hides the controls and only 0 brings them
  // back.
  group.alpha = 0.3f;
  EXPECT_FALSE(OnScreenControlsShown(world)) << "the level's start fades out of the dark";
  group.alpha = 0.0f;
  EXPECT_TRUE(OnScreenControlsShown(world));
}

TEST_F(ControlsShownTest, ALevelWithoutAControlsCanvasShowsThem) {
  world.CreateObject("GameManager").Add<game::ResetVariables>();
  EXPECT_TRUE(OnScreenControlsShown(world));
}

// The hero of each mode, and whether the level's fly button shows.
struct ButtonsCase {
  const char* name;
  int mode;
  bool flying;
  bool flyButtonShown;
  // Compared as a vector, so the order of the names matters too.
  std::vector<std::string> hidden;
};

class UnusedButtons : public ControlsShownTest,
                      public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(UnusedButtons, EachHeroSeesOnlyTheButtonsItUses) {
  const ButtonsCase& c = GetParam();
  game::GameManager& state = game::GameManager::Instance();
  state.Mode = c.mode;
  ui::Canvas& controls = Level();  // the level resets the session's hero flags for its mode
  state.isFly = c.flying;
  engine::SceneObject& flyButton = world.CreateObject("Fly");
  flyButton.SetActive(c.flyButtonShown);
  world.CreateObject("Game_Controller").Add<game::Game_Controller>().flyButton =
      engine::ObjectRef(&flyButton);
  EXPECT_EQ(UnusedOnScreenButtons(), c.hidden);
  const ControlsInUse inUse = OnScreenControlsInUse(world);
  EXPECT_TRUE(inUse.shown);
  EXPECT_EQ(inUse.hidden, c.hidden);
  controls.SetEnabled(false);
  EXPECT_FALSE(OnScreenControlsInUse(world).shown);
}

// The fly button's own state matters only to the air hero on foot: shown, he loses just Switch;
// hidden, Fly goes as well. In flight Jump is hidden too, while on water Fly stays hidden even
// with the button active.
INSTANTIATE_TEST_SUITE_P(
    Modes, UnusedButtons,
    ::testing::Values(ButtonsCase{"Land", 1, false, false, {"Fly"}},
                      ButtonsCase{"AirOnFoot", 2, false, true, {"Switch"}},
                      ButtonsCase{"AirFlying", 2, true, false, {"Fly", "Switch", "Jump"}},
                      ButtonsCase{"AirFlyButtonHidden", 2, false, false, {"Fly", "Switch"}},
                      ButtonsCase{"Water", 3, false, false, {"Fly", "Switch"}},
                      ButtonsCase{"WaterWithAFlyButton", 3, false, true, {"Fly", "Switch"}}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace app

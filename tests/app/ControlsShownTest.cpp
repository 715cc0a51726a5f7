#include "app/ControlsShown.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/ResetVariables.h"
#include "level/GamePlayScript.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"

namespace app {
namespace {

class ControlsShownTest : public ::testing::Test {
 protected:
  ControlsShownTest() {
    game::GameManager::ResetInstanceForTests();
    engine::AddRegisteredTypes(registry);
  }

  // A level scene with its screen controller and its controls canvas.
  ui::Canvas& Level() {
    world.CreateObject("GameManager").Add<game::ResetVariables>();
    engine::SceneObject& controls = world.CreateObject("Controls");
    ui::Canvas& canvas = controls.Add<ui::Canvas>();
    world.CreateObject("GamePlayScript").Add<game::GamePlayScript>().controllsCanvas = &controls;
    return canvas;
  }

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

TEST_F(ControlsShownTest, ALevelWithoutAControlsCanvasShowsThem) {
  world.CreateObject("GameManager").Add<game::ResetVariables>();
  EXPECT_TRUE(OnScreenControlsShown(world));
}

}  // namespace
}  // namespace app

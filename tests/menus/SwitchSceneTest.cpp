// Loading a scene by build number from a UI control.

#include "menus/SwitchScene.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"

namespace game {
namespace {

class SwitchSceneTest : public engine::WorldTest {
 protected:
  // The build list numbers the scenes in the order they are added, so Menu is 0 and Level is 1.
  // The types are registered first, because one test calls ChangeScene by its name.
  SwitchSceneTest() {
    engine::AddRegisteredTypes(registry);
    scenes.Add("Menu", [](engine::World& w) { w.CreateObject("Switcher").Add<SwitchScene>(); });
    scenes.Add("Level", [](engine::World& w) { w.CreateObject("LevelRoot"); });
    world.LoadSceneNow("Menu");
  }
};

TEST_F(SwitchSceneTest, ChangeSceneLoadsThatBuildNumberAtTheEndOfTheFrame) {
  engine::SceneObject* switcher = world.Find("Switcher");
  ASSERT_TRUE(switcher);
  world.CallMethod(*switcher->Get<SwitchScene>(), "ChangeScene", 1);
  // ChangeScene only asks for the load. Menu stays active until the next step, and the switch then
  // destroys Menu's objects.
  EXPECT_EQ(world.ActiveScene().name, "Menu");
  Frames(1);
  EXPECT_EQ(world.ActiveScene().name, "Level");
  EXPECT_TRUE(world.Find("LevelRoot"));
  EXPECT_FALSE(world.Find("Switcher"));
}

TEST_F(SwitchSceneTest, ABuildNumberOutsideTheListIsAnErrorAndLoadsNothing) {
  // Only 0 and 1 exist here, so 5 yields one error and Menu stays.
  world.Find("Switcher")->Get<SwitchScene>()->ChangeScene(5);
  Frames(1);
  EXPECT_EQ(world.ActiveScene().name, "Menu");
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"there is no scene with build number 5"});
}

}  // namespace
}  // namespace game

/*
 * Runs one switch from the hero to the bike and checks both what changes at once and what waits
 * for the cut-scene. Switch hides the old side, shows the new one, carries over pose and health,
 * and points the controller and minimap at the new character. It also activates the cut-scene
 * root, whose sequence later brings back the screen and ends the bike's protection. The tests read
 * the first half with no frame stepped and reach the second by running frames.
 */
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "HeroPlayFixture.h"
#include "hero/HeroToBike.h"
#include "hero/Switching.h"
#include "platform/engine/Transform.h"
#include "platform/minimap/Minimap.h"
#include "platform/ui/Canvas.h"
#include "platform/weapons/GroundDamageReceiver.h"

namespace game {
namespace {

// The land level with the hero on foot, the motorbike hidden with its cut-scene, and the switch
// from one to the other.
class SwitchingTest : public HeroPlayTest {
 protected:
  SwitchingTest() {
    world.CreateObject("Game_Controller").Add<ControllerDouble>().Player = &hero;
    ScreenDouble& screen = world.CreateObject("GamePlayScript").Add<ScreenDouble>();
    screen.map = map;
    screen.pause = world.CreateObject("Pause");
    screen.health = world.CreateObject("Health");
    minimap.target = &hero;

    hero.Add<weapons::GroundDamageReceiver>().HP = 40.0f;
    hero.GetTransform().SetLocalPosition({3.0f, 0.0f, 7.0f});
    hero.GetTransform().SetLocalEulerAngles({0.0f, 75.0f, 0.0f});
    bike.Add<weapons::GroundDamageReceiver>();
    bike.SetActive(false);

    // The root must be inactive before the sequence is added, or the sequence would come to life
    // without its parts and ahead of the switch.
    cut.SetActive(false);
    HeroToBike& sequence = world.CreateObject("Sequence", &cut).Add<HeroToBike>();
    sequence.newParts = {&world.CreateObject("NewA", &cut), &world.CreateObject("NewB", &cut)};
    sequence.oldParts = {&world.CreateObject("OldA", &cut), &world.CreateObject("OldB", &cut)};
    sequence.cam = world.CreateObject("Cam", &cut);
    sequence.canvas = bikeControls;
    bikeControls.Add<ui::Canvas>().SetEnabled(false);

    // Entry 1 of each list is the character, whose health, place and role are handed over, so the
    // order counts. Entry 0 only goes on or off with it.
    toBike.switchingObjects = {&cut, &bike};
    toBike.otherObjects = {&world.CreateObject("HeroCam"), &hero};
    toBike.otherCanvas = &heroControls.Add<ui::Canvas>();
  }

  weapons::GroundDamageReceiver& Health(engine::SceneObject& character) {
    return *character.Get<weapons::GroundDamageReceiver>();
  }

  engine::SceneObject& map = world.CreateObject("Map");
  minimap::Minimap& minimap = world.CreateObject("MapView", &map).Add<minimap::Minimap>();
  engine::SceneObject& hero = world.CreateObject("Hero");
  engine::SceneObject& bike = world.CreateObject("Bike");
  engine::SceneObject& cut = world.CreateObject("HeroToBikeCut");
  engine::SceneObject& bikeControls = world.CreateObject("BikeControls");
  engine::SceneObject& heroControls = world.CreateObject("HeroControls");
  Switching& toBike = world.CreateObject("SwitchButton").Add<Switching>();
};

TEST_F(SwitchingTest, TheNewCharacterTakesThePlaceHealthAndRoleOfTheOld) {
  // No frame follows, so everything checked below must have happened inside the call.
  toBike.Switch();
  EXPECT_FALSE(hero.ActiveSelf());
  EXPECT_TRUE(bike.ActiveSelf());
  EXPECT_EQ(bike.GetTransform().LocalPosition(), glm::vec3(3.0f, 0.0f, 7.0f));
  EXPECT_NEAR(bike.GetTransform().LocalEulerAngles().y, 75.0f, 1e-3f);
  EXPECT_EQ(Health(bike).HP, 40.0f);
  EXPECT_EQ(Game_Controller::Static->Player.Get(), &bike);
  EXPECT_EQ(minimap.target.Get(), &bike);
  EXPECT_FALSE(map.ActiveSelf());
  EXPECT_FALSE(heroControls.Get<ui::Canvas>()->Enabled());
  EXPECT_TRUE(cut.ActiveSelf()) << "the cut-scene plays";
}

TEST_F(SwitchingTest, TheNewCharacterIgnoresDamageUntilTheCutSceneHandsOver) {
  toBike.Switch();
  // The hand-over falls between 4 and 5 seconds: the same damage of 10 leaves 40 here and takes it
  // to 30 after 60 more frames.
  Frames(60 * 4);
  Health(bike).ApplyDamage(10);
  EXPECT_EQ(Health(bike).HP, 40.0f);
  Frames(60);
  ASSERT_FALSE(cut.ActiveSelf()) << "handed over";
  EXPECT_TRUE(map.ActiveSelf());
  EXPECT_TRUE(bikeControls.Get<ui::Canvas>()->Enabled());
  Health(bike).ApplyDamage(10);
  EXPECT_EQ(Health(bike).HP, 30.0f);
}

TEST_F(SwitchingTest, ACharacterWithoutHealthIsReportedAndNothingSwitches) {
  // The fixture's hero stays in the scene but is no longer the listed character.
  toBike.otherObjects[1] = world.CreateObject("Bare");
  toBike.Switch();
  EXPECT_EQ(errors,
            std::vector<std::string>{"Switching on 'SwitchButton': otherObjects entry 1 has no "
                                     "GroundDamageReceiver; the switch does not happen"});
  errors.clear();
  // The health check has to come before any object is switched, or a failed switch would leave the
  // level half changed.
  EXPECT_TRUE(hero.ActiveSelf());
  EXPECT_FALSE(bike.ActiveSelf());
}

}  // namespace
}  // namespace game

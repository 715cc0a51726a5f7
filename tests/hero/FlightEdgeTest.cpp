// The air level's edge: a flyer past it is turned back towards the field's centre at a set rate,
// and nobody is turned inside it or on foot.

#include "hero/FlightEdge.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/GameManager.h"
#include "platform/engine/WorldFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {
namespace {

class FlightEdgeTest : public engine::WorldTest {
 protected:
  FlightEdgeTest() {
    GameManager::ResetInstanceForTests();
    GameManager::Instance().Mode = 2;
    GameManager::Instance().isFly = true;
    hero.Add<physics::CapsuleCollider>();
    hero.GetTransform().SetPosition({200, 20, 0});   // 50 m past the edge, east
    hero.GetTransform().SetEulerAngles({0, 90, 0});  // flying on eastwards
    engine::SceneObject& lens = world.CreateObject("Main Camera");
    lens.SetActive(false);
    lens.Add<graphics::Camera>();
    orbit = &lens.Add<OrbitCamLand>();
    orbit->player = hero;
    lens.SetActive(true);
    edge.player = hero;
    edge.camera = orbit;
  }
  void TearDown() override {
    GameManager::ResetInstanceForTests();
    WorldTest::TearDown();
  }

  // The flyer's heading off the way home (west, yaw 270), degrees.
  float OffHome() const { return std::abs(std::remainder(orbit->GetH() - 270.0f, 360.0f)); }

  physics::PhysicsWorld& physics = physics::PhysicsWorld::Add(world);
  engine::SceneObject& hero = world.CreateObject("Player");
  OrbitCamLand* orbit = nullptr;
  FlightEdge& edge = world.CreateObject("Edge").Add<FlightEdge>();
};

TEST_F(FlightEdgeTest, AFlyerPastTheEdgeTurnsHomeSmoothlyAndTheViewTakesHimAlong) {
  RunSeconds(1.0f);
  EXPECT_NEAR(OffHome(), 120.0f, 1.5f) << "60 degrees in the first second, no snap";
  RunSeconds(2.5f);
  EXPECT_LT(OffHome(), 0.5f);
  EXPECT_NEAR(hero.GetTransform().Forward().x, -1.0f, 0.01f) << "the hero flies where it looks";
  RunSeconds(1.0f);
  EXPECT_LT(OffHome(), 0.5f) << "held on the way home, not swung past it";
}

TEST_F(FlightEdgeTest, TheTurnHomeTakesTheShortWayRound) {
  hero.GetTransform().SetEulerAngles({0, 0, 0});  // north, with home to his left
  engine::SceneObject& other = world.CreateObject("Main Camera 2");
  other.SetActive(false);
  other.Add<graphics::Camera>();
  OrbitCamLand& view = other.Add<OrbitCamLand>();
  view.player = hero;
  other.SetActive(true);
  edge.camera = &view;
  hero.GetTransform().SetPosition({0, 20, -200});  // south of the field: home lies north
  RunSeconds(0.5f);
  EXPECT_NEAR(std::remainder(view.GetH(), 360.0f), 0.0f, 1e-3f) << "already heading home";
  hero.GetTransform().SetPosition({200, 20, 0});  // east: home lies west, a quarter turn left
  RunSeconds(1.0f);
  EXPECT_NEAR(std::remainder(view.GetH(), 360.0f), -60.0f, 1.0f);
}

TEST_F(FlightEdgeTest, NobodyIsTurnedInsideTheFieldOrOnFoot) {
  hero.GetTransform().SetPosition({100, 20, 0});
  RunSeconds(1.0f);
  EXPECT_NEAR(OffHome(), 180.0f, 1e-3f) << "inside the edge";
  hero.GetTransform().SetPosition({200, 0, 0});
  GameManager::Instance().isFly = false;
  RunSeconds(1.0f);
  EXPECT_NEAR(OffHome(), 180.0f, 1e-3f) << "walking, not flying";
}

}  // namespace
}  // namespace game

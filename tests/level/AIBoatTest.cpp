#include "level/AIBoat.h"

#include <gtest/gtest.h>

#include <utility>

#include <glm/geometric.hpp>

#include "core/GameManager.h"
#include "enemies/TurretFixture.h"
#include "level/Game_Controller.h"
#include "platform/engine/GlmExpect.h"

namespace game {
namespace {

using engine::Near;

// Moves its object to `to` in its per-frame step, once.
class Jump : public engine::Behaviour {
 public:
  glm::vec3 to{0.0f};
  bool done = false;
  void OnFrame() override {
    if (!std::exchange(done, true)) GetTransform().SetPosition(to);
  }
};

// A boat at the origin escorting the hero of the level controller, the hero at (100, 0, 0).
class AIBoatTest : public TurretTest {
 protected:
  static constexpr float kStep = AIBoat::kSpeed * kFrame;  // units a frame

  AIBoatTest() {
    GameManager::ResetInstanceForTests();  // a water level: the controller sets nothing up
    level.Player = &hero;
    hero.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
  }
  ~AIBoatTest() override { GameManager::ResetInstanceForTests(); }

  glm::vec3 Position() const { return boatObject.GetTransform().Position(); }
  glm::vec3 Forward() const { return boatObject.GetTransform().Forward(); }

  Game_Controller& level = world.CreateObject("Level").Add<Game_Controller>();
  engine::SceneObject& hero = world.CreateObject("Hero");
  engine::SceneObject& boatObject = world.CreateObject("Boat");
  AIBoat& boat = boatObject.Add<AIBoat>();
};

TEST_F(AIBoatTest, ClosesInAtSixteenUnitsASecondInAStraightLineFacingTheHero) {
  boat.offset = {0.0f, 0.0f, 10.0f};
  const glm::vec3 way = glm::normalize(glm::vec3(100.0f, 0.0f, 10.0f));
  Frames(1);
  EXPECT_TRUE(Near(Position(), way * kStep));
  Frames(63);
  EXPECT_TRUE(Near(Position(), way * 16.0f, 1e-3f));
  EXPECT_TRUE(Near(Forward(), glm::normalize(hero.GetTransform().Position() - Position())));
}

TEST_F(AIBoatTest, StopsAtTheOffsetInWorldAxesWhateverTheHerosHeading) {
  hero.GetTransform().SetPosition({3.0f, 4.0f, 0.0f});
  hero.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  boat.offset = {0.0f, 0.0f, 2.0f};
  Frames(64);  // far enough to overshoot, were it allowed
  EXPECT_TRUE(Near(Position(), {3.0f, 4.0f, 2.0f}));
  EXPECT_TRUE(Near(Forward(), {0.0f, 0.0f, -1.0f}));
}

TEST_F(AIBoatTest, FacesTheHeroAboveOrBelowIt) {
  hero.GetTransform().SetPosition({0.0f, 30.0f, 40.0f});
  boat.offset = {0.0f, -30.0f, -40.0f};  // stays where it is
  Frames(1);
  EXPECT_TRUE(Near(Position(), {0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(Forward(), {0.0f, 0.6f, 0.8f}));
}

TEST_F(AIBoatTest, DoesNotMoveAtTimeScaleZero) {
  world.SetTimeScale(0.0f);
  Frames(100);
  EXPECT_TRUE(Near(Position(), {0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(Forward(), {1.0f, 0.0f, 0.0f}));  // turning takes no time
}

TEST_F(AIBoatTest, WithNoOffsetItDrivesIntoTheHeroAndStopsThereKeepingItsHeading) {
  hero.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
  Frames(64);
  EXPECT_TRUE(Near(Position(), {0.0f, 0.0f, 2.0f}));
  EXPECT_TRUE(Near(Forward(), {0.0f, 0.0f, 1.0f}));
}

TEST_F(AIBoatTest, FollowsTheHeroWhereItStandsAfterEveryPerFrameStep) {
  // The mover comes after the boat, so its per-frame step runs after any the boat would have.
  hero.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  auto& jump = hero.Add<Jump>();
  jump.to = {0.0f, 0.0f, 0.1f};
  Frames(1);
  EXPECT_TRUE(Near(Position(), {0.0f, 0.0f, 0.1f}));
}

TEST_F(AIBoatTest, WithoutAHeroItStaysPut) {
  level.Player = {};
  Frames(10);
  EXPECT_TRUE(Near(Position(), {0.0f, 0.0f, 0.0f}));
  level.Player = &hero;
  world.Destroy(level.Object());
  Frames(1);  // the controller is there until this frame ends
  boatObject.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  Frames(10);
  EXPECT_TRUE(Near(Position(), {0.0f, 0.0f, 0.0f}));
}

TEST_F(AIBoatTest, TheSceneDataSetsItsOffset) {
  const engine::TypeInfo* info = registry.Find("AIBoat");
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->fields.size(), 1u);
  EXPECT_EQ(info->fields[0].name, "offset");
}

}  // namespace
}  // namespace game

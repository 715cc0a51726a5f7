/*
 * Lets a follow camera run in a small world and checks where it comes to rest. The fixture ties it
 * to a hero at (2, 0, 5); each world test then changes the hero, the smoothing or the time scale
 * and lets frames pass. Expected places are the hero's position plus the offset turned by his
 * heading: (0, 3, -6) gives (2, 3, -1) while he faces +z.
 */
#include "camera/FollowCamera.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"

namespace game {
namespace {

using engine::SceneObject;

class FollowCameraTest : public engine::WorldTest {
 protected:
  FollowCameraTest() {
    hero.GetTransform().SetPosition({2, 0, 5});
    follow.target = hero;
    follow.offset = {0, 3, -6};
    follow.smoothTime = 0.2f;
  }
  glm::vec3 Position() const { return camera.GetTransform().Position(); }
  // The cosine of the angle between the view and the line to the hero: 1 is dead on, and 0.99999
  // allows about a quarter of a degree.
  float Facing() const {
    const glm::vec3 toHero = glm::normalize(hero.GetTransform().Position() - Position());
    return glm::dot(camera.GetTransform().Forward(), toHero);
  }

  SceneObject& hero = world.CreateObject("Player");
  SceneObject& camera = world.CreateObject("Main Camera");
  FollowCamera& follow = camera.Add<FollowCamera>();
};

TEST_F(FollowCameraTest, SettlesBehindAndAboveTheTargetLookingAtIt) {
  Frames(1);
  // The camera starts at the origin, so this length is the first step; the whole way is about 3.7.
  const float firstStep = glm::length(Position());
  EXPECT_GT(firstStep, 0.0f);
  EXPECT_LT(firstStep, 1.0f) << "it closes the gap smoothly, not at once";
  RunSeconds(3.0f);
  EXPECT_NEAR(glm::distance(Position(), glm::vec3(2, 3, -1)), 0.0f, 1e-4f);
  EXPECT_GT(Facing(), 0.99999f);
}

TEST_F(FollowCameraTest, StaysBehindAsTheTargetTurnsButNotAsItPitches) {
  // The yaw of 90 turns the offset into (-6, 3, 0), hence (-4, 3, 5) below; a pitch that counted
  // would change the height.
  hero.GetTransform().SetEulerAngles({30, 90, 0});  // nose down, facing +x
  RunSeconds(3.0f);
  EXPECT_NEAR(glm::distance(Position(), glm::vec3(-4, 3, 5)), 0.0f, 1e-4f);
  EXPECT_GT(Facing(), 0.99999f);
}

TEST_F(FollowCameraTest, ATargetPitchedStraightDownKeepsTheCameraOnItsSide) {
  hero.GetTransform().SetEulerAngles({90, 0, 0});  // no heading of its own to turn by
  RunSeconds(3.0f);
  EXPECT_NEAR(glm::distance(Position(), glm::vec3(2, 3, -1)), 0.0f, 1e-4f);
}

TEST_F(FollowCameraTest, FollowsAfterTheTargetMovedInTheSameFrame) {
  follow.smoothTime = 0.0f;
  Frames(1);
  EXPECT_EQ(Position(), glm::vec3(2, 3, -1)) << "no smoothing: at once";
  // Moved in every frame's per-frame step, ahead of the camera's after-frame step.
  engine::Recorder& mover = hero.Add<engine::Recorder>();
  mover.onHook = [](engine::Recorder& self, std::string_view hook) {
    if (hook == "OnFrame") self.GetTransform().Translate({0, 0, 1});
  };
  Frames(1);
  EXPECT_EQ(Position(), glm::vec3(2, 3, 0));
}

TEST_F(FollowCameraTest, AStoppedGameOrAGoneTargetLeavesItWhereItIs) {
  RunSeconds(0.5f);
  const glm::vec3 halfway = Position();
  // Moved far off, so that following him during the stop would show as a changed position.
  hero.GetTransform().SetPosition({20, 0, 20});
  world.SetTimeScale(0.0f);
  RunSeconds(1.0f);
  EXPECT_EQ(Position(), halfway);
  world.Destroy(hero);
  Frames(1);
  world.SetTimeScale(1.0f);
  RunSeconds(1.0f);
  EXPECT_EQ(Position(), halfway);
}

TEST(FollowCameraType, TheLevelScenesCanPlaceItAndSetItsFields) {
  engine::TypeRegistry registry;
  engine::AddRegisteredTypes(registry);
  const engine::TypeInfo* type = registry.Find("FollowCamera");
  ASSERT_NE(type, nullptr);
  for (const char* field : {"target", "offset", "smoothTime"}) {
    EXPECT_NE(type->FindField(field), nullptr) << field;
  }
}

}  // namespace
}  // namespace game

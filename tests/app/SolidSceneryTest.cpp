// What looks solid in the real level scenes is solid: the trees, the watch-tower's post and the
// airfield's control tower stop a ray aimed at them from a few metres off, as they stop the hero,
// the camera and the shots.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/GameManager.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/settings/TestFiles.h"

namespace app {
namespace {

struct SceneryCase {
  const char* scene;
  int mode;
  std::vector<std::string> names;  // objects of these names, wherever they sit

  friend void PrintTo(const SceneryCase& c, std::ostream* out) { *out << c.scene; }
};

class SolidScenery : public ::testing::TestWithParam<SceneryCase> {};

TEST_P(SolidScenery, ARayAimedAtEachPieceStopsAtIt) {
  const SceneryCase& c = GetParam();
  test::ScratchDir scratch;
  Options options;
  options.headless = true;
  options.settings = scratch.Path() / "settings.sqlite";
  std::ostringstream out;
  std::vector<std::string> problems;
  const std::unique_ptr<GameSession> session = GameSession::Start(options, out, problems);
  ASSERT_TRUE(session) << (problems.empty() ? "" : problems.front());
  game::GameManager::Instance().Mode = c.mode;
  engine::World& world = session->World();
  world.LoadSceneNow(c.scene);
  session->Frame();
  physics::PhysicsWorld* physics = physics::PhysicsWorld::Find(world);
  ASSERT_NE(physics, nullptr);

  constexpr float kStandOff = 6.0f;
  int pieces = 0;
  for (const engine::SceneObject* piece : world.Objects()) {
    if (std::find(c.names.begin(), c.names.end(), piece->Name()) == c.names.end()) continue;
    if (!piece->ActiveInHierarchy()) continue;
    ++pieces;
    const glm::vec3 centre = piece->GetTransform().Position();
    const glm::vec3 from = centre - glm::vec3(kStandOff, 0.0f, 0.0f);
    const auto hit = physics->Raycast(from, {1, 0, 0}, kStandOff, physics::kDefaultQueryMask,
                                      physics::Triggers::Ignore);
    EXPECT_TRUE(hit) << c.scene << ": nothing solid at " << piece->Name() << " ("
                     << (piece->Parent() ? piece->Parent()->Name() : "") << ")";
  }
  EXPECT_GT(pieces, 0) << "no piece of that name in " << c.scene;
}

INSTANTIATE_TEST_SUITE_P(Levels, SolidScenery,
                         ::testing::Values(SceneryCase{"Land", 1, {"Trunk", "Post"}},
                                           SceneryCase{"Air", 2, {"Trunk", "Shaft"}}),
                         [](const auto& c) { return std::string(c.param.scene); });

}  // namespace
}  // namespace app

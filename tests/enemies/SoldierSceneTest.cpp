// The soldiers of the real land scene, level 1, as the game wires them: they patrol their camp
// and the way down to the hero's start on the navigation mesh round the barricades, chase and
// fire at him once he is in range, give him up when he gets away or dies, and patrol again.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/glm.hpp>

#include "app/GameSession.h"
#include "core/GameManager.h"
#include "core/ProgressStore.h"
#include "enemies/ArmedSeeker.h"
#include "enemies/Patrolling.h"
#include "level/GamePlayScript.h"
#include "platform/anim/AnimationController.h"
#include "platform/engine/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/settings/TestFiles.h"
#include "platform/weapons/AimAndFire.h"
#include "platform/weapons/GroundDamageReceiver.h"

namespace game {
namespace {

constexpr const char* kGroup = "Levels/Level1";
constexpr int kSoldiers = 10;          // the level's threshold of 8 and two more
constexpr float kHeroHealth = 350.0f;  // the land hero's

struct Soldier {
  engine::SceneObject* object;
  CheckEnemyDistance* seeker;
  EnemyPatrolling* patrol;
  weapons::AimAndFire* aim;
  nav::NavAgent* agent;
  anim::AnimationController* anim;
};

class SoldierSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::Options options;
    options.headless = true;
    options.settings = scratch.Path() / "settings.sqlite";
    std::vector<std::string> problems;
    session = app::GameSession::Start(options, out, problems);
    ASSERT_TRUE(session) << (problems.empty() ? "" : problems.front());
    GameManager::Instance().Mode = 1;
    ProgressStore::SetCurrentLevelNumber(1);
    World().LoadSceneNow("Land");
    session->Frame();
    GamePlayScript::Static->BtnOk();  // the story panel's OK: play starts
    session->Frame();
    group = World().Find(kGroup);
    hero = World().Find("Player");
    ASSERT_TRUE(group && hero);
    heroStart = hero->GetTransform().Position();
  }

  engine::World& World() { return session->World(); }

  Soldier SoldierAt(int index) {
    engine::SceneObject* o = World().Find(std::string(kGroup) + "/Target" + std::to_string(index));
    EXPECT_NE(o, nullptr) << "Target" << index;
    if (!o) return {};
    return {o,
            o->Get<CheckEnemyDistance>(),
            o->Get<EnemyPatrolling>(),
            o->Get<weapons::AimAndFire>(),
            o->Get<nav::NavAgent>(),
            o->Get<anim::AnimationController>()};
  }

  std::vector<Soldier> AllSoldiers() {
    std::vector<Soldier> all;
    for (int i = 1; i <= kSoldiers; ++i) all.push_back(SoldierAt(i));
    return all;
  }

  // A point of the level's own frame: x to the right of its start, z ahead.
  glm::vec3 Local(glm::vec3 world) const {
    return glm::inverse(group->GetTransform().Rotation()) *
           (world - group->GetTransform().Position());
  }

  glm::vec3 ToWorld(glm::vec3 local) const {
    return group->GetTransform().Position() + group->GetTransform().Rotation() * local;
  }

  float HeroHealth() { return hero->Get<weapons::GroundDamageReceiver>()->HP; }

  // Frames until `done` holds, at most `seconds` of them; whether it came.
  template <class Done>
  bool RunUntil(float seconds, Done done) {
    const int frames = static_cast<int>(seconds / session->FrameSeconds());
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      session->Frame();
    }
    return done();
  }

  // Puts the hero `distance` in front of the soldier, on its side of the camp.
  void HeroInFrontOf(const Soldier& soldier, float distance) {
    const glm::vec3 at = soldier.object->GetTransform().Position();
    glm::vec3 towardsStart = heroStart - at;
    towardsStart.y = 0.0f;
    hero->GetTransform().SetPosition(glm::vec3(at.x, 0.0f, at.z) +
                                     glm::normalize(towardsStart) * distance);
  }

  static bool Attacking(const Soldier& s) {
    return s.seeker->once && s.seeker->moveTowardsTarget && !s.patrol->Enabled() &&
           s.aim->Enabled();
  }
  static bool Patrolling(const Soldier& s) {
    return !s.seeker->once && !s.seeker->moveTowardsTarget && s.patrol->Enabled() &&
           !s.aim->Enabled() && s.agent->stoppingDistance == 0.0f;
  }

  test::ScratchDir scratch;
  std::ostringstream out;
  std::unique_ptr<app::GameSession> session;
  engine::SceneObject* group = nullptr;
  engine::SceneObject* hero = nullptr;
  glm::vec3 heroStart{0.0f};
};

TEST_F(SoldierSceneTest, PatrolTheCampOnTheMeshRoundTheBarricadesAndDownToTheStart) {
  ASSERT_TRUE(nav::NavMesh::Of(World()).HasMesh());
  EXPECT_GE(nav::NavMesh::Of(World()).CrowdSize(), kSoldiers);
  struct Footprint {
    glm::vec3 centre, half;
  };
  std::vector<Footprint> barricades;
  for (const char* name : {"Barricade1", "Barricade2"}) {
    engine::SceneObject* b = group->FindChild(name);
    ASSERT_NE(b, nullptr) << name;
    barricades.push_back(
        {b->GetTransform().LocalPosition(), b->GetTransform().LocalScale() / 2.0f});
  }
  const std::vector<Soldier> soldiers = AllSoldiers();
  std::vector<glm::vec3> start;
  std::vector<bool> frontOfBarricades(soldiers.size()), behindBarricades(soldiers.size());
  for (const Soldier& s : soldiers) start.push_back(s.object->GetTransform().Position());
  int framesInside = 0;
  int cameInRange = 0;
  // A minute: the hero standing at the start lives longer than that.
  const int frames = static_cast<int>(60.0f / session->FrameSeconds());
  for (int frame = 0; frame < frames; ++frame) {
    session->Frame();
    for (size_t i = 0; i < soldiers.size(); ++i) {
      const glm::vec3 at = soldiers[i].object->GetTransform().Position();
      cameInRange += glm::distance(at, heroStart) < soldiers[i].seeker->range;
      const glm::vec3 p = Local(at);
      for (const Footprint& b : barricades) {
        framesInside +=
            std::abs(p.x - b.centre.x) < b.half.x && std::abs(p.z - b.centre.z) < b.half.z;
      }
      frontOfBarricades[i] = frontOfBarricades[i] || p.z < 66.0f;
      behindBarricades[i] = behindBarricades[i] || p.z > 74.0f;
    }
  }
  EXPECT_EQ(framesInside, 0) << "frames a soldier stood inside a barricade";
  int moved = 0, crossed = 0;
  for (size_t i = 0; i < soldiers.size(); ++i) {
    moved += glm::distance(start[i], soldiers[i].object->GetTransform().Position()) > 2.0f;
    crossed += frontOfBarricades[i] && behindBarricades[i];
  }
  EXPECT_GE(moved, kSoldiers / 2);
  EXPECT_GE(crossed, 1) << "no soldier walked round the barricades";
  EXPECT_GT(cameInRange, 0) << "no soldier came within its range of the start";
  EXPECT_GT(HeroHealth(), 0.0f);
  EXPECT_LT(HeroHealth(), kHeroHealth) << "no soldier fired on the hero at the start";
}

TEST_F(SoldierSceneTest, ChaseAndFireAtTheHeroInRangeUntilHeDiesThenPatrolAgain) {
  const Soldier soldier = SoldierAt(1);
  ASSERT_TRUE(soldier.seeker && soldier.patrol && soldier.aim && soldier.agent && soldier.anim);
  HeroInFrontOf(soldier, soldier.seeker->range - 6.0f);
  ASSERT_TRUE(RunUntil(0.5f, [&] { return Attacking(soldier); }));
  EXPECT_EQ(soldier.seeker->currentTarget.Get(), hero);
  EXPECT_EQ(soldier.agent->stoppingDistance, 15.0f);
  session->Frame();
  const std::string& pose = soldier.anim->CurrentState();
  EXPECT_TRUE(pose == "Fire" || pose == "StandFire") << pose;
  EXPECT_LT(glm::distance(soldier.agent->Destination(), hero->GetTransform().Position()), 0.01f);
  // It closes in to its stopping distance and fires standing.
  EXPECT_TRUE(RunUntil(10.0f, [&] { return soldier.anim->CurrentState() == "StandFire"; }));
  EXPECT_LT(HeroHealth(), kHeroHealth);

  const engine::ObjectRef heroRef(hero);
  ASSERT_TRUE(RunUntil(240.0f, [&] { return !heroRef; })) << "health left " << HeroHealth();
  EXPECT_TRUE(RunUntil(0.2f, [&] { return Patrolling(soldier); }));
  EXPECT_FALSE(soldier.seeker->currentTarget);
}

// The chase heads for where the hero was last seen, so he steps aside out of range there before
// going back to the start: the soldier walks to that spot, then on to its waypoints.
TEST_F(SoldierSceneTest, GiveTheHeroUpWhenHeLeavesTheRangeAndWalkTheirRoundAgain) {
  const Soldier soldier = SoldierAt(1);
  ASSERT_TRUE(soldier.seeker && soldier.patrol && soldier.aim && soldier.agent);
  HeroInFrontOf(soldier, soldier.seeker->range - 6.0f);
  ASSERT_TRUE(RunUntil(0.5f, [&] { return Attacking(soldier); }));
  RunUntil(2.0f, [] { return false; });

  const glm::vec3 at = Local(soldier.object->GetTransform().Position());
  const float outward = at.x < 0.0f ? -1.0f : 1.0f;
  const glm::vec3 aside(at.x + outward * (soldier.seeker->range + 6.0f), 0.0f, at.z);
  hero->GetTransform().SetPosition(ToWorld(aside));
  ASSERT_TRUE(RunUntil(0.2f, [&] { return Patrolling(soldier); }));
  hero->GetTransform().SetPosition(heroStart);
  std::vector<glm::vec3> points;
  for (const engine::ObjectRef& point : soldier.patrol->points) {
    points.push_back(point->GetTransform().Position());
  }
  const auto headsForAPoint = [&] {
    const glm::vec3 to = soldier.agent->Destination();
    return std::any_of(points.begin(), points.end(), [&](glm::vec3 p) {
      return glm::distance(glm::vec2(p.x, p.z), glm::vec2(to.x, to.z)) < 0.5f;
    });
  };
  EXPECT_TRUE(RunUntil(90.0f, headsForAPoint)) << "the patrol never took it to a waypoint";
  EXPECT_TRUE(Patrolling(soldier));
}

}  // namespace
}  // namespace game

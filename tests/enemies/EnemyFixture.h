#pragma once

// Enemies as a level places them: the seeker on an object with its navigation agent, patrol,
// aim-and-fire and an animation controller on a child model (a boat: agent and path follower),
// and targets carrying tags along the x axis. The agents stand still unless a test gives them a
// speed, so distances stay where the test puts them; an agent's remaining distance is then the
// straight distance to its destination.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "enemies/ArmedSeeker.h"
#include "enemies/CheckBoatDistance.h"
#include "enemies/Patrolling.h"
#include "platform/anim/AnimationController.h"
#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/WorldFixture.h"
#include "platform/kits/Kits.h"
#include "platform/nav/NavAgent.h"
#include "platform/path/PathFollower.h"
#include "platform/weapons/AimAndFire.h"

namespace game {

enum class Kind { Enemy, Boss, Boat };

inline std::ostream& operator<<(std::ostream& out, Kind kind) {
  static const char* const kNames[] = {"Enemy", "Boss", "Boat"};
  return out << kNames[static_cast<int>(kind)];
}

// Which companions the object is given.
struct Parts {
  bool agent = true;
  bool patrol = true;  // the kind's own patrol; the boat has none
  bool aimAndFire = true;
  bool anim = true;
  bool follower = true;
};

// One enemy and its companions; null where the object has none.
struct Enemy {
  engine::SceneObject* object = nullptr;
  TargetSeeker* seeker = nullptr;
  nav::NavAgent* agent = nullptr;
  Patrol* patrol = nullptr;
  weapons::AimAndFire* aimAndFire = nullptr;
  anim::AnimationController* anim = nullptr;
  path::PathFollower* follower = nullptr;
};

class EnemyTest : public engine::WorldTest {
 protected:
  static inline const std::vector<std::string> kStates = {"Walk", "Idle",      "Jump",
                                                          "Fire", "StandFire", "Run"};

  EnemyTest() {
    engine::AddRegisteredTypes(registry);
    kits::AddKits(world, kits::Physics::None);
  }

  static float AttackStoppingDistance(Kind kind) {
    switch (kind) {
      case Kind::Enemy:
        return 15.0f;
      case Kind::Boss:
        return 50.0f;
      case Kind::Boat:
        return 30.0f;
    }
    return 0.0f;
  }

  anim::AnimationController& AddAnimation(engine::SceneObject& parent) {
    auto& controller = world.CreateObject("Model", &parent).Add<anim::AnimationController>();
    controller.states = kStates;
    return controller;
  }

  // A seeker at the origin; the seeker comes last, as the scene lists it after its companions.
  Enemy MakeEnemy(Kind kind, float range, std::vector<std::string> tags, Parts parts = {},
                  std::string name = "Grunt") {
    Enemy e;
    e.object = &world.CreateObject(std::move(name));
    if (parts.agent) {
      e.agent = &e.object->Add<nav::NavAgent>();
      e.agent->speed = 0.0f;
    }
    if (kind == Kind::Boat) {
      if (parts.follower) {
        // A route of one point where the boat stands: the follower holds it there.
        e.follower = &e.object->Add<path::PathFollower>();
        engine::SceneObject& route = world.CreateObject(e.object->Name() + "Route");
        world.CreateObject("Point", &route);
        e.follower->route = engine::ObjectRef(&route);
      }
      e.seeker = &e.object->Add<CheckBoatDistance>();
    } else {
      if (parts.patrol) {
        e.patrol = kind == Kind::Boss ? static_cast<Patrol*>(&e.object->Add<BossPatrolling>())
                                      : &e.object->Add<EnemyPatrolling>();
      }
      if (parts.aimAndFire) {
        e.aimAndFire = &e.object->Add<weapons::AimAndFire>();
        e.aimAndFire->SetEnabled(false);
      }
      if (parts.anim) e.anim = &AddAnimation(*e.object);
      e.seeker = kind == Kind::Boss
                     ? static_cast<TargetSeeker*>(&e.object->Add<CheckBossDistance>())
                     : &e.object->Add<CheckEnemyDistance>();
    }
    e.seeker->range = range;
    e.seeker->attackerTag = std::move(tags);
    return e;
  }

  engine::SceneObject& MakeTarget(std::string name, std::string_view tag, float x) {
    engine::SceneObject& target = world.CreateObject(std::move(name));
    target.SetTag(tag);
    target.GetTransform().SetPosition({x, 0.0f, 0.0f});
    return target;
  }
  static void MoveTo(engine::SceneObject& object, float x) {
    object.GetTransform().SetPosition({x, 0.0f, 0.0f});
  }

  // Runs frames until the seeker has run `count` of them since its first.
  void UntilCount(const Enemy& e, int count) {
    while (e.seeker->count < count) Frames(1);
  }

  static std::string TargetName(const Enemy& e) {
    const engine::SceneObject* target = e.seeker->currentTarget.Get();
    return target ? target->Name() : "";
  }

  static bool Attacking(Kind kind, const Enemy& e) {
    return e.seeker->once && e.seeker->moveTowardsTarget &&
           e.agent->stoppingDistance == AttackStoppingDistance(kind);
  }

  // What the last loss left on: the patrol and the agent for the enemy and the boss, the agent
  // off for the boat.
  static bool BackOnPatrol(Kind kind, const Enemy& e) {
    const bool settled =
        !e.seeker->once && !e.seeker->moveTowardsTarget && e.agent->stoppingDistance == 0.0f;
    if (kind == Kind::Boat) return settled && !e.agent->Enabled();
    return settled && e.agent->Enabled() && e.patrol->Enabled() && !e.aimAndFire->Enabled();
  }
  // Undoes what a loss switches, so the next loss can be seen.
  static void LeavePatrol(Kind kind, const Enemy& e) {
    e.agent->stoppingDistance = 7.0f;
    if (kind == Kind::Boat) {
      e.agent->SetEnabled(true);
      return;
    }
    e.agent->SetEnabled(false);
    e.patrol->SetEnabled(false);
    e.aimAndFire->SetEnabled(true);
  }
};

// The same test for each kind of seeker.
class EachSeeker : public EnemyTest, public ::testing::WithParamInterface<Kind> {};

}  // namespace game

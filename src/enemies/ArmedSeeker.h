#pragma once

#include <string>
#include <string_view>

#include "enemies/Patrolling.h"
#include "enemies/TargetSeeker.h"
#include "platform/anim/AnimationController.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/weapons/AimAndFire.h"

namespace game {

// A seeker on foot: an attack leaves the patrol for the weapons kit's aim-and-fire and plays
// "Fire", firing on the move; while it chases it switches to "StandFire" once the agent has come
// to its stopping distance and back to "Fire" when the target pulls away. A loss hands the enemy
// back to its patrol.
class ArmedSeeker : public TargetSeeker {
 public:
  engine::Ref<anim::AnimationController> anim;  // first frame: on the object or its first child

  ENGINE_DESCRIBE(ArmedSeeker) {
    ENGINE_BASE(TargetSeeker);
    ENGINE_FIELD(anim);
  }

 protected:
  // The patrol behaviour of the kind on the object, or null.
  virtual Patrol* FindPatrol() const = 0;
  virtual std::string_view PatrolName() const = 0;
  // Units short of the target where the chase stops.
  virtual float AttackStoppingDistance() const = 0;

  void FindCompanions() override;
  std::string MissingCompanions() const override;
  void AttackTarget() override;
  void TargetLost() override;
  void Chase(const engine::SceneObject& target) override;

 private:
  engine::Ref<Patrol> patrol_;
  engine::Ref<weapons::AimAndFire> aimAndFire_;
};

// The fighting logic of ordinary enemies.
class CheckEnemyDistance : public ArmedSeeker {
 protected:
  Patrol* FindPatrol() const override;
  std::string_view PatrolName() const override { return "EnemyPatrolling"; }
  float AttackStoppingDistance() const override { return 15.0f; }
};

// The boss's: the same, keeping further off.
class CheckBossDistance : public ArmedSeeker {
 protected:
  Patrol* FindPatrol() const override;
  std::string_view PatrolName() const override { return "BossPatrolling"; }
  float AttackStoppingDistance() const override { return 50.0f; }
};

}  // namespace game

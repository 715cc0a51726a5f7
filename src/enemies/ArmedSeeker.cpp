/*
 * Switches an enemy on foot between patrol and fight. AttackTarget turns the patrol off and
 * aim-and-fire on, Chase keeps the animation in step with the distance, and TargetLost reverses
 * the switch. FindCompanions must have filled the references first, since the fighting methods use
 * them directly.
 */
#include "enemies/ArmedSeeker.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"

namespace game {

ENGINE_REGISTER(CheckEnemyDistance);
ENGINE_REGISTER(CheckBossDistance);

namespace {
// Named once, so the chase asks for them each frame without building a string.
const std::string kFireOnTheMove = "Fire";
const std::string kFireStanding = "StandFire";
}  // namespace

void ArmedSeeker::FindCompanions() {
  anim = Object().GetInChildren<anim::AnimationController>();
  patrol_ = FindPatrol();
  aimAndFire_ = Object().Get<weapons::AimAndFire>();
}

std::string ArmedSeeker::MissingCompanions() const {
  // Starts from the base class's list, so one report names everything that is lacking.
  std::string missing = TargetSeeker::MissingCompanions();
  CompanionCheck::Note(missing, static_cast<bool>(patrol_), PatrolName());
  CompanionCheck::Note(missing, static_cast<bool>(aimAndFire_), "aim-and-fire");
  CompanionCheck::Note(missing, static_cast<bool>(anim), "animation controller");
  return missing;
}

void ArmedSeeker::AttackTarget() {
  moveTowardsTarget = true;
  navMeshAgent->stoppingDistance = AttackStoppingDistance();
  anim->Play(kFireOnTheMove);
  // Patrol and aim-and-fire are never left enabled together by these switches: one goes off before
  // the other comes on.
  patrol_->SetEnabled(false);
  aimAndFire_->SetEnabled(true);
}

void ArmedSeeker::TargetLost() {
  currentTarget = {};
  moveTowardsTarget = false;
  // Clears the attack's 15 or 50 units, so the patrol walks right up to its points.
  navMeshAgent->stoppingDistance = 0.0f;
  aimAndFire_->SetEnabled(false);
  navMeshAgent->SetEnabled(true);
  patrol_->SetEnabled(true);
  FindNewTarget();
  once = false;
}

void ArmedSeeker::Chase(const engine::SceneObject& target) {
  TargetSeeker::Chase(target);
  // For an ordinary enemy the stopping distance is 15: with 14 units left it has arrived, with 16
  // it has not.
  const bool arrived = navMeshAgent->RemainingDistance() <= navMeshAgent->stoppingDistance;
  const std::string& playing = anim->CurrentState(0);
  // Play is called only on a change, so a running animation is not asked for again each frame, and
  // a state other than these two is left to finish.
  if (arrived && playing == kFireOnTheMove) {
    anim->Play(kFireStanding);
  } else if (!arrived && playing == kFireStanding) {
    anim->Play(kFireOnTheMove);
  }
}

Patrol* CheckEnemyDistance::FindPatrol() const {
  return Object().Get<EnemyPatrolling>();
}

Patrol* CheckBossDistance::FindPatrol() const {
  return Object().Get<BossPatrolling>();
}

}  // namespace game

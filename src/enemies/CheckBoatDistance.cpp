/*
 * Switches a boat between following its path and chasing with the navigation agent. An attack
 * stops the follower and enables the agent; a target leaving range starts the follower again and
 * then clears the chase through TargetLost.
 */
#include "enemies/CheckBoatDistance.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"

namespace game {

ENGINE_REGISTER(CheckBoatDistance);

void CheckBoatDistance::FindCompanions() {
  follower_ = Object().Get<path::PathFollower>();
}

std::string CheckBoatDistance::MissingCompanions() const {
  std::string missing = TargetSeeker::MissingCompanions();
  CompanionCheck::Note(missing, static_cast<bool>(follower_), "path follower");
  return missing;
}

void CheckBoatDistance::AttackTarget() {
  moveTowardsTarget = true;
  // The follower stops before the agent is enabled, so the two do not both steer the boat.
  follower_->Stop();
  navMeshAgent->stoppingDistance = kAttackStoppingDistance;
  navMeshAgent->SetEnabled(true);
}

void CheckBoatDistance::TargetLeftRange() {
  // Set before Start, so the follower has it when it sets off from wherever the chase ended.
  follower_->travelOntoPath = true;
  follower_->Start();
  TargetLost();
}

void CheckBoatDistance::TargetLost() {
  currentTarget = {};
  moveTowardsTarget = false;
  navMeshAgent->stoppingDistance = 0.0f;
  navMeshAgent->SetEnabled(false);
  FindNewTarget();
  once = false;
}

}  // namespace game

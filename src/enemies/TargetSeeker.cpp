#include "enemies/TargetSeeker.h"

#include <glm/geometric.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace game {

void TargetSeeker::OnFirstFrame() {
  once = false;
  count = 0;
  navMeshAgent = Object().Get<nav::NavAgent>();
  FindCompanions();
}

std::string TargetSeeker::MissingCompanions() const {
  std::string missing;
  CompanionCheck::Note(missing, static_cast<bool>(navMeshAgent), "navigation agent");
  return missing;
}

void TargetSeeker::FindNewTarget() {
  currentTarget = {};
  const glm::vec3 here = GetTransform().Position();
  for (const std::string& tag : attackerTag) {
    float bound = range;
    GetWorld().ForEachWithTag(tag, [&](engine::SceneObject& candidate) {
      const float d = glm::distance(candidate.GetTransform().Position(), here);
      if (d < bound) {
        currentTarget = &candidate;
        bound = d;
      }
    });
  }
}

void TargetSeeker::OnFrame() {
  if (!companions_.Ready(*this, MissingCompanions())) return;
  if (++count % kRangeCheckFrames == 0) CheckRange();
  const engine::SceneObject* target = currentTarget.Get();
  if (target && !target->ActiveInHierarchy()) TargetLost();
  target = currentTarget.Get();
  if (navMeshAgent->Enabled() && target && target->ActiveInHierarchy() && moveTowardsTarget) {
    Chase(*target);
  }
}

// A chosen target is attacked only once it is within `range` on a check, and given up only once
// it is beyond it while attacked; a target that leaves before it was attacked stays chosen.
void TargetSeeker::CheckRange() {
  const engine::SceneObject* target = currentTarget.Get();
  if (!target) {
    TargetLost();
    return;
  }
  const float d = glm::distance(target->GetTransform().Position(), GetTransform().Position());
  if (d > range) {
    if (once) {
      once = false;
      TargetLeftRange();
    }
  } else if (!once) {
    once = true;
    AttackTarget();
  }
}

void TargetSeeker::Chase(const engine::SceneObject& target) {
  navMeshAgent->SetDestination(target.GetTransform().Position());
}

}  // namespace game

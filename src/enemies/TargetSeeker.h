#pragma once

#include <string>
#include <vector>

#include "enemies/Companions.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/nav/NavAgent.h"

namespace game {

// What every enemy seeker shares: it picks a target among the objects carrying one of its tags
// within `range`, checks the range every fifth frame (the tag search is the costly part, so it
// runs only when a target is given up), drops a target the frame it becomes inactive, and chases
// the target with its navigation agent while attacking. What an attack and a loss switch on and
// off is the kind's own.
class TargetSeeker : public engine::Behaviour {
 public:
  static constexpr int kRangeCheckFrames = 5;

  float range = 0.0f;                       // units: the attack radius, also the search radius
  std::vector<std::string> attackerTag;     // searched in list order
  engine::ObjectRef currentTarget;          // empty while there is no target
  engine::Ref<nav::NavAgent> navMeshAgent;  // first frame: on the object
  int count = 0;                            // frames run since the first frame
  bool once = false;                        // an attack is under way
  bool moveTowardsTarget = false;           // the agent chases the target

  void OnFirstFrame() override;
  void OnFrame() override;
  // A seeker enabled again starts over from its next range check.
  void OnDisabled() override { currentTarget = {}; }

  ENGINE_DESCRIBE(TargetSeeker) {
    ENGINE_FIELD(range).NotNegative();
    ENGINE_FIELD(attackerTag);
    ENGINE_FIELD(currentTarget);
    ENGINE_FIELD(navMeshAgent);
    ENGINE_FIELD(count);
    ENGINE_FIELD(once);
    ENGINE_FIELD(moveTowardsTarget);
  }

 protected:
  // Within each tag the nearest object closer than `range` wins, the first found on equal
  // distances; a later tag with any object closer than `range` replaces an earlier tag's choice.
  void FindNewTarget();

  // Finds the kind's own companions on the object, after the agent.
  virtual void FindCompanions() {}
  // Names the companions the seeker cannot do without that its object lacks; empty when none.
  virtual std::string MissingCompanions() const;
  virtual void AttackTarget() = 0;
  // Gives the target up, resumes patrolling and searches again at once.
  virtual void TargetLost() = 0;
  // The attacked target went beyond `range`.
  virtual void TargetLeftRange() { TargetLost(); }
  // Each frame of an attack on a target that is still active.
  virtual void Chase(const engine::SceneObject& target);

 private:
  void CheckRange();

  CompanionCheck companions_;
};

}  // namespace game

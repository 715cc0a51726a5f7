#pragma once

#include <string>

#include "enemies/TargetSeeker.h"
#include "platform/engine/ObjectRef.h"
#include "platform/path/PathFollower.h"

namespace game {

// The fighting logic of enemy boats: an attack halts the boat on its route and hands it to the
// navigation agent; a target that leaves the range sends it back onto its route. A target that is
// destroyed or goes inactive leaves the boat where it stopped until its next attack ends that way.
class CheckBoatDistance : public TargetSeeker {
 public:
  static constexpr float kAttackStoppingDistance = 30.0f;  // units

 protected:
  void FindCompanions() override;
  std::string MissingCompanions() const override;
  void AttackTarget() override;
  void TargetLost() override;
  void TargetLeftRange() override;

 private:
  engine::Ref<path::PathFollower> follower_;
};

}  // namespace game

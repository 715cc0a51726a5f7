#pragma once

#include "platform/anim/AnimationController.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace game {

// The four target points the hero's limbs are pinned to; each may be absent.
struct IKPointsClass {
  engine::ObjectRef rightHand;
  engine::ObjectRef leftHand;
  engine::ObjectRef rightFoot;
  engine::ObjectRef leftFoot;

  ENGINE_DESCRIBE(IKPointsClass) {
    ENGINE_FIELD(rightHand);
    ENGINE_FIELD(leftHand);
    ENGINE_FIELD(rightFoot);
    ENGINE_FIELD(leftFoot);
  }
};

// On the hero: while `ikActive`, its hands (and feet) are pinned to `IKPoints`. The level's
// flight switch and the hero's locomotion turn it on and off and move the hand points.
class IKControl : public engine::Behaviour {
 public:
  bool ikActive = false;
  float RestTime = 5.0f;  // not read by any step
  IKPointsClass IKPoints;
  engine::ObjectRef player;  // the hero whose animation controller is driven

  void OnCreate() override;
  void OnIkPass(int layer) override;

  ENGINE_DESCRIBE(IKControl) {
    ENGINE_FIELD(ikActive);
    ENGINE_FIELD(RestTime);
    ENGINE_FIELD(IKPoints);
    ENGINE_FIELD(player);
  }

 protected:
  engine::Ref<anim::AnimationController> animator;

 private:
  bool PlayerAnimatorEnabled() const;
  void PinTo(anim::IkGoal goal, const engine::ObjectRef& point);
};

}  // namespace game

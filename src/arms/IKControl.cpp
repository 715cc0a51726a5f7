/*
 * Pins a hero's hands and feet to given points during the IK pass. OnCreate takes the animator
 * from the player object, and OnIkPass sets the goals' weights before PinTo gives them their
 * targets.
 */
#include "arms/IKControl.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace game {

ENGINE_REGISTER(IKControl);

using anim::IkGoal;

void IKControl::OnCreate() {
  if (engine::SceneObject* hero = player.Get()) animator = hero->Get<anim::AnimationController>();
}

bool IKControl::PlayerAnimatorEnabled() const {
  const engine::SceneObject* hero = player.Get();
  const auto* controller = hero ? hero->Get<anim::AnimationController>() : nullptr;
  return controller && controller->Enabled();
}

// Off releases only the right hand: the other limbs keep the weights they last had.
void IKControl::OnIkPass(int /*layer*/) {
  // The controller is looked up afresh for the enabled test, while the goals go to the stored
  // animator; PinTo uses that pointer untested.
  if (!PlayerAnimatorEnabled() || !animator) return;
  if (!ikActive) {
    animator->SetIkPositionWeight(IkGoal::RightHand, 0.0f);
    animator->SetIkRotationWeight(IkGoal::RightHand, 0.0f);
    return;
  }
  // A limb without a point gets full weight too, and so is held to its goal's earlier target.
  for (IkGoal goal : {IkGoal::RightHand, IkGoal::LeftHand, IkGoal::RightFoot, IkGoal::LeftFoot}) {
    animator->SetIkPositionWeight(goal, 1.0f);
    animator->SetIkRotationWeight(goal, 1.0f);
  }
  PinTo(IkGoal::LeftHand, IKPoints.leftHand);
  PinTo(IkGoal::RightHand, IKPoints.rightHand);
  PinTo(IkGoal::RightFoot, IKPoints.rightFoot);
  PinTo(IkGoal::LeftFoot, IKPoints.leftFoot);
}

// An absent point leaves the goal's target as it was.
void IKControl::PinTo(IkGoal goal, const engine::ObjectRef& point) {
  const engine::SceneObject* target = point.Get();
  if (!target) return;
  animator->SetIkPosition(goal, target->GetTransform().Position());
  animator->SetIkRotation(goal, target->GetTransform().Rotation());
}

}  // namespace game

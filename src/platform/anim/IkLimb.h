#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/AnimationController.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace anim {

// Shows one IK goal on a figure made of primitives, which has no skeleton to bend: beside the
// animation controller, it moves the limb's tip (a hand or foot part) from where the scene put it
// towards the goal by the goal's weights, and stretches the limb part (an arm or leg capsule)
// from `root` to the tip. With the position weight at 0 both parts are back where the scene put
// them. It poses after the frame's IK pass, before drawing; while the controller is disabled
// the parts stay as they are. A figure whose trunk moves (FigurePose) gives the limb a
// `shoulder` part to reach from, which its pose carries.
class IkLimb : public engine::Behaviour {
 public:
  IkGoal goal = IkGoal::RightHand;
  engine::ObjectRef tip;   // the hand or foot part; not a child of `limb`
  engine::ObjectRef limb;  // may be absent: a capsule or cylinder, 2 units long along its y axis
  glm::vec3 root{0.0f};    // the shoulder or hip, in the local space of this object
  engine::ObjectRef shoulder;  // may be absent: where the limb reaches from, in place of `root`

  void OnCreate() override;
  void OnAfterFrame() override;

  ENGINE_DESCRIBE(IkLimb) {
    ENGINE_FIELD(goal);
    ENGINE_FIELD(tip);
    ENGINE_FIELD(limb);
    ENGINE_FIELD(root).InWorld();
    ENGINE_FIELD(shoulder);
  }

 private:
  // A part's local pose as the scene placed it.
  struct Rest {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };

  static Rest RestOf(const engine::ObjectRef& part);
  static void PutAtRest(const engine::ObjectRef& part, const Rest& rest);
  void PoseTip(const AnimationController& controller);
  void StretchLimb();

  Rest tipRest_;
  Rest limbRest_;
};

}  // namespace anim

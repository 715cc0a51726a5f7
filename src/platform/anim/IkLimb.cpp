/*
 * Moves a tip part towards an animation controller's IK goal and stretches a limb part to meet it,
 * all through local transforms. OnCreate records the local pose of both parts, and each frame is
 * worked out from those records, not from the last frame's result, so the weights do not add up
 * over time. OnAfterFrame poses the tip before the limb, because the limb is measured to where the
 * tip has just been put.
 */
#include "platform/anim/IkLimb.h"

#include <glm/glm.hpp>

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace anim {

ENGINE_REGISTER(IkLimb);

namespace {

// The length of the engine's capsule and cylinder at scale 1.
constexpr float kLimbLength = 2.0f;

// A world point in the local space of `part`'s parent.
glm::vec3 InParentSpace(const engine::SceneObject& part, glm::vec3 world) {
  const engine::SceneObject* parent = part.Parent();
  return parent ? parent->GetTransform().InverseTransformPoint(world) : world;
}

glm::quat InParentSpace(const engine::SceneObject& part, const glm::quat& world) {
  const engine::SceneObject* parent = part.Parent();
  return parent ? glm::inverse(parent->GetTransform().Rotation()) * world : world;
}

}  // namespace

void IkLimb::OnCreate() {
  tipRest_ = RestOf(tip);
  limbRest_ = RestOf(limb);
}

IkLimb::Rest IkLimb::RestOf(const engine::ObjectRef& part) {
  const engine::SceneObject* object = part.Get();
  if (!object) return {};
  const engine::Transform& t = object->GetTransform();
  return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
}

void IkLimb::PutAtRest(const engine::ObjectRef& part, const Rest& rest) {
  engine::SceneObject* object = part.Get();
  if (!object) return;
  engine::Transform& t = object->GetTransform();
  t.SetLocalPosition(rest.position);
  t.SetLocalRotation(rest.rotation);
  t.SetLocalScale(rest.scale);
}

void IkLimb::OnAfterFrame() {
  const auto* controller = Object().Get<AnimationController>();
  if (!controller || !controller->Enabled() || !tip.Get()) return;
  // The position weight alone decides this: at 0 the tip's rotation goes back to rest too,
  // whatever the rotation weight is.
  if (controller->IkPositionWeight(goal) <= 0.0f) {
    PutAtRest(tip, tipRest_);
    PutAtRest(limb, limbRest_);
    return;
  }
  PoseTip(*controller);
  StretchLimb();
}

// Blended in the parent's space, so a weight of 0 is exactly the scene's pose.
void IkLimb::PoseTip(const AnimationController& controller) {
  engine::SceneObject& part = *tip.Get();
  engine::Transform& t = part.GetTransform();
  const glm::vec3 target = InParentSpace(part, controller.IkPosition(goal));
  const glm::quat turn = InParentSpace(part, controller.IkRotation(goal));
  t.SetLocalPosition(glm::mix(tipRest_.position, target, controller.IkPositionWeight(goal)));
  t.SetLocalRotation(glm::slerp(tipRest_.rotation, turn, controller.IkRotationWeight(goal)));
}

// Centred between the root and the tip, its y axis along them, as long as they are apart.
void IkLimb::StretchLimb() {
  engine::SceneObject* part = limb.Get();
  if (!part) return;
  // Either way this is a world point. Both ends are then taken into the limb's parent's space,
  // since the tip may hang from another parent.
  const glm::vec3 reach =
      shoulder.Get() ? shoulder->GetTransform().Position() : GetTransform().TransformPoint(root);
  const glm::vec3 from = InParentSpace(*part, reach);
  const glm::vec3 to = InParentSpace(*part, tip->GetTransform().Position());
  const float length = glm::length(to - from);
  // Ends this close give no direction to turn to, and the division below would blow up.
  if (length < 1e-4f) return PutAtRest(limb, limbRest_);
  engine::Transform& t = part->GetTransform();
  t.SetLocalPosition((from + to) * 0.5f);
  t.SetLocalRotation(glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), (to - from) / length));
  // Only y stretches: a reach of 3 units gives a y scale of 1.5, while the thickness stays as the
  // scene set it.
  t.SetLocalScale({limbRest_.scale.x, length / kLimbLength, limbRest_.scale.z});
}

}  // namespace anim

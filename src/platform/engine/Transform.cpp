/*
 * Local position, rotation and scale are the source values, and the world pose is a cache composed
 * from them and the parent's pose. Local setters mark the cache stale down the subtree; world
 * setters first convert to local values, then patch the cache if it is fresh. The rule that holds
 * this together is that everything below a stale transform is stale too.
 */
#include "platform/engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

namespace {

// Division that reads a flattened axis (scale 0) as 0 instead of infinity.
glm::vec3 DivideByScale(glm::vec3 v, glm::vec3 scale) {
  return {scale.x != 0.0f ? v.x / scale.x : 0.0f, scale.y != 0.0f ? v.y / scale.y : 0.0f,
          scale.z != 0.0f ? v.z / scale.z : 0.0f};
}

}  // namespace

const Transform* Transform::ParentTransform() const {
  const SceneObject* parent = owner_->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

const Transform::WorldPose& Transform::ComposePose() const {
  const Transform* parent = ParentTransform();
  const WorldPose* p = parent ? &parent->Pose() : nullptr;
  // Under no parent, or one at identity, local values already are world values, so the
  // multiplications are skipped.
  if (!p || p->identity) {
    pose_.position = localPosition_;
    pose_.rotation = localRotation_;
    pose_.scale = localScale_;
    pose_.identity = pose_.IsIdentity();
    pose_.parentIdentity = true;
  } else {
    // Scale, rotate, then move: a parent at x = 10 with scale 2 and no rotation puts local x = 3
    // at 16.
    pose_.position = p->position + p->rotation * (p->scale * localPosition_);
    pose_.rotation = p->rotation * localRotation_;
    pose_.scale = p->scale * localScale_;
    // The product might still equal identity; leaving this false costs only the shortcut, not a
    // wrong result.
    pose_.identity = false;
    pose_.parentIdentity = false;
  }
  poseStale_ = false;
  return pose_;
}

void Transform::Invalidate() {
  // A stale transform has a stale subtree already, so repeated changes before the next read stop
  // here.
  if (poseStale_) return;
  poseStale_ = true;
  if (!hasChildren_) return;
  for (SceneObject* child : owner_->children_) child->transform_.Invalidate();
}

void Transform::ParentChanged() {
  // Clears the flag so that Invalidate does not return early and marks the subtree again under the
  // new parent.
  poseStale_ = false;
  Invalidate();
}

void Transform::SetLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& r) {
  // Kept at unit length because the inverse functions below use the conjugate as the inverse.
  localRotation_ = glm::normalize(r);
  Invalidate();
}

void Transform::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
  Invalidate();
}

glm::vec3 Transform::LocalEulerAngles() const {
  return QuatToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  SetLocalRotation(EulerToQuat(degrees));
}

// Setting a world value leaves the rest of a fresh cached pose as it was: only that value is
// written, and only the subtree below is marked.
void Transform::SetPositionThroughParent(glm::vec3 p) {
  const Transform* parent = ParentTransform();
  localPosition_ = parent ? parent->InverseTransformPoint(p) : p;
  WorldValueSet();
  // A stale pose is left alone, since its next composition reads the new local position anyway.
  if (!poseStale_) {
    pose_.position = p;
    pose_.identity = pose_.IsIdentity();
  }
}

void Transform::SetRotation(const glm::quat& r) {
  const Transform* parent = ParentTransform();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * r : r);
  WorldValueSet();
  if (!poseStale_) {
    // Composed from the normalized local rotation instead of copying `r`, which may not have unit
    // length.
    pose_.rotation = parent ? parent->Rotation() * localRotation_ : localRotation_;
    pose_.identity = pose_.IsIdentity();
  }
}

void Transform::WorldValueSet() {
  if (!hasChildren_) return;
  for (SceneObject* child : owner_->children_) child->transform_.Invalidate();
}

glm::vec3 Transform::EulerAngles() const {
  return QuatToEuler(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(EulerToQuat(degrees));
}

glm::mat4 Transform::LocalToWorld() const {
  const WorldPose& p = Pose();
  // The rightmost matrix acts first, giving the same scale, rotate, move order as TransformPoint.
  return glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation) *
         glm::scale(glm::mat4(1.0f), p.scale);
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  const WorldPose& p = Pose();
  if (p.identity) return local;
  return p.position + p.rotation * (p.scale * local);
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  const WorldPose& p = Pose();
  if (p.identity) return world;
  // Undoes TransformPoint in reverse order: with position 10 and scale 2, world x = 16 returns to
  // 3.
  return DivideByScale(glm::conjugate(p.rotation) * (world - p.position), p.scale);
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
  // Rotation only, so position and scale have no effect and the length is kept.
  return glm::conjugate(Rotation()) * world;
}

void Transform::RotateLocal(glm::vec3 degrees) {
  // Multiplying on the right turns about the object's own axes; on the left it would turn about
  // the parent's.
  SetLocalRotation(localRotation_ * EulerToQuat(degrees));
}

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
  SetRotation(LookRotation(target - Position(), up));
}

}  // namespace engine

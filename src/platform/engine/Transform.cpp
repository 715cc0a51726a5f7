#include "platform/engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
  const SceneObject* parent = owner_->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

glm::vec3 Transform::LocalEulerAngles() const {
  return QuatToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  localRotation_ = EulerToQuat(degrees);
}

glm::mat4 Transform::LocalToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                    glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
  const Transform* parent = ParentTransform();
  return parent ? parent->LocalToWorld() * local : local;
}

glm::vec3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 p) {
  const Transform* parent = ParentTransform();
  localPosition_ = parent ? parent->InverseTransformPoint(p) : p;
}

glm::quat Transform::Rotation() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& r) {
  const Transform* parent = ParentTransform();
  localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * r : r);
}

glm::vec3 Transform::EulerAngles() const {
  return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const {
  return glm::inverse(Rotation()) * world;
}

void Transform::RotateLocal(glm::vec3 degrees) {
  SetLocalRotation(localRotation_ * EulerToQuat(degrees));
}

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
  SetRotation(LookRotation(target - Position(), up));
}

}  // namespace engine

#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object, local to its parent; the world values are
// worked out through the parent chain on each read.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p) { localPosition_ = p; }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& r) { localRotation_ = glm::normalize(r); }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s) { localScale_ = s; }

  glm::vec3 Position() const;
  void SetPosition(glm::vec3 p);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& r);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 LossyScale() const;

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 LocalToWorld() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(glm::vec3 world) const;

  // Moves by `delta`, given in world axes.
  void Translate(glm::vec3 delta) { SetPosition(Position() + delta); }
  // Turns by Euler degrees about the object's own axes.
  void RotateLocal(glm::vec3 degrees);
  // Turns so that forward points at `target`.
  void LookAt(glm::vec3 target, glm::vec3 up = {0, 1, 0});

 private:
  friend class SceneObject;
  const Transform* ParentTransform() const;

  SceneObject* owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace engine

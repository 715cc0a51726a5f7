#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;
class World;

// Position, rotation and scale of a scene object, local to its parent. The world pose is
// composed from the parent's (position, rotation and scale, no matrices) and cached; changing a
// transform, or re-parenting it, marks it and everything below it for the next read.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p);
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& r);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s);

  glm::vec3 Position() const { return Pose().position; }
  // Inline for the common case of a leaf in an unmoved group (a scene's objects under its root):
  // the world position is the local one and there is nothing below to mark.
  void SetPosition(glm::vec3 p) {
    if (poseStale_ || !pose_.parentIdentity || hasChildren_) {
      SetPositionThroughParent(p);
      return;
    }
    localPosition_ = p;
    pose_.position = p;
    pose_.identity = pose_.IsIdentity();
  }
  glm::quat Rotation() const { return Pose().rotation; }
  void SetRotation(const glm::quat& r);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 LossyScale() const { return Pose().scale; }

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  // For drawing: the world pose as one matrix.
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
  friend class World;
  friend class SceneObject;

  // The flags first and the scale last: a moving leaf reads and writes only the first cache
  // line of its object (see the member order below).
  struct WorldPose {
    // No move, turn or scale at all: the common case of a scene's root group, whose children
    // then take their local pose as it is.
    bool identity = true;
    // The parent's pose was an identity when this one was composed: while this one stays fresh,
    // world values are local ones.
    bool parentIdentity = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    bool IsIdentity() const {
      return position == glm::vec3(0.0f) && rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
             scale == glm::vec3(1.0f);
    }
  };

  // Inline, so the common read of a fresh pose costs no call.
  const WorldPose& Pose() const { return poseStale_ ? ComposePose() : pose_; }
  const WorldPose& ComposePose() const;
  const Transform* ParentTransform() const;
  // Marks this transform and its subtree stale. A stale transform's subtree is stale too, so
  // the walk stops at the first one already marked.
  void Invalidate();
  // The same after a change of parent, when the cached pose belongs to the old one.
  void ParentChanged();
  // Marks the subtree below stale after a world value of this transform was set.
  void WorldValueSet();
  void SetPositionThroughParent(glm::vec3 p);

  // What moving a leaf touches (the flags, the local position, the world position and
  // rotation) comes first, in the first cache line of the object; the rest after.
  SceneObject* owner_;
  mutable bool poseStale_ = false;  // a new transform's pose is its local one
  bool hasChildren_ = false;        // lets a moved leaf skip its children's list
  glm::vec3 localPosition_{0.0f};
  mutable WorldPose pose_;
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace engine

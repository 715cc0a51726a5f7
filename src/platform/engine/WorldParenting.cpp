/*
 * Moves an object under another parent, or to the root when parent is null, and refuses a move
 * that would make a cycle. Outside building, Activate or Deactivate runs only if the move changed
 * whether the object is active in the hierarchy.
 */
#include "platform/engine/World.h"

namespace engine {

// Moving an object under another parent.

void World::SetParent(SceneObject& child, SceneObject* parent, bool keepWorldPose) {
  if (child.parent_ == parent) return;
  for (SceneObject* p = parent; p; p = p->parent_) {
    if (p == &child) {
      LogError("cannot make '" + child.name_ + "' a child of its own descendant");
      return;
    }
  }
  // The world pose must be read before the parent link changes.
  const glm::vec3 position = child.transform_.Position();
  const glm::quat rotation = child.transform_.Rotation();
  const bool was = child.ActiveInHierarchy();
  if (child.parent_) child.parent_->RemoveChild(child);
  child.parent_ = parent;
  if (parent) parent->AddChild(child);
  child.transform_.ParentChanged();
  RefreshActiveBits(child);
  if (keepWorldPose) {
    child.transform_.SetPosition(position);
    child.transform_.SetRotation(rotation);
  }
  const bool now = child.ActiveInHierarchy();
  if (building_ || was == now) return;
  if (now) {
    Activate(child);
  } else {
    Deactivate(child);
  }
}

}  // namespace engine

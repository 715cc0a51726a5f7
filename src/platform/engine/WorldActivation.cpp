/*
 * Keeps each object's active-in-hierarchy bit in step with its own flag and its parents', then
 * runs the hooks that the change calls for. SetActive first updates the bits of the whole subtree,
 * and with them the tag and type lists, and only then walks it with Activate or Deactivate, so a
 * hook finds the hierarchy already settled. While building_ is set, flags and bits change but no
 * hooks run.
 */
#include "platform/engine/World.h"

namespace engine {

// Waking and putting to sleep: the active bits down a hierarchy, and the hooks they run.

void World::SetActiveBit(SceneObject& object, bool active) {
  object.activeInHierarchy_ = active;
  for (const auto& b : object.behaviours_) b->objectActive_ = active;
  // An object that its own id does not resolve to gets the bits but stays out of the lists.
  if (ResolveObject(object.id_) != &object) return;
  if (active) {
    WithTag(object.tagId_).Add(object.serial_, object);
  } else {
    WithTag(object.tagId_).Remove(object.serial_);
  }
  for (const auto& b : object.behaviours_) {
    if (active) {
      List(*b);
    } else {
      Unlist(*b);
    }
  }
}

void World::RefreshActiveBits(SceneObject& object) {
  const bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
  const bool active = parentActive && object.activeSelf_ && !object.isTemplate_;
  if (active == object.activeInHierarchy_) return;  // so is everything below
  SetActiveBit(object, active);
  for (SceneObject* child : object.children_) RefreshActiveBits(*child);
}

void World::RunDisabledHook(Behaviour& b) {
  if (!b.enabledHookRan_) return;
  // Cleared before the call, so a hook that disables its own behaviour again cannot run twice.
  b.enabledHookRan_ = false;
  b.OnDisabled();
}

// Runs when `object` has just become active in the hierarchy.
void World::Activate(SceneObject& object) {
  // Hooks may destroy, deactivate or reparent, so the walk goes over handles taken beforehand and
  // checks each again before use.
  const ObjectRef self(&object);
  const std::vector<BehaviourHandle> behaviours = object.BehaviourHandles();
  for (const BehaviourHandle& h : behaviours) {
    Behaviour* b = h.Get();
    if (b && self && object.ActiveInHierarchy()) RunCreationHooks(*b);
  }
  std::vector<ObjectRef> children(object.children_.begin(), object.children_.end());
  for (const ObjectRef& c : children) {
    SceneObject* child = c.Get();
    if (child && child->activeSelf_ && child->ActiveInHierarchy()) Activate(*child);
  }
}

// Runs when `object` has just stopped being active in the hierarchy.
void World::Deactivate(SceneObject& object) {
  const std::vector<BehaviourHandle> behaviours = object.BehaviourHandles();
  for (const BehaviourHandle& h : behaviours) {
    Behaviour* b = h.Get();
    if (!b) continue;
    RunDisabledHook(*b);
    scheduler_.StopRoutines(h);
  }
  std::vector<ObjectRef> children(object.children_.begin(), object.children_.end());
  for (const ObjectRef& c : children) {
    SceneObject* child = c.Get();
    // A child whose own flag is off was asleep already, so its branch is left out.
    if (child && child->activeSelf_) Deactivate(*child);
  }
}

void World::SetActive(SceneObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  const bool was = object.ActiveInHierarchy();
  object.activeSelf_ = active;
  RefreshActiveBits(object);
  const bool now = object.ActiveInHierarchy();
  if (building_ || was == now) return;
  if (now) {
    Activate(object);
  } else {
    Deactivate(object);
  }
}

void World::SetEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  if (building_ || !b.created_ || !b.Object().ActiveInHierarchy()) return;
  if (enabled) {
    RunCreationHooks(b);
  } else {
    RunDisabledHook(b);
  }
}

}  // namespace engine

/*
 * Hierarchy lookups are answered here by following parent pointers and child lists, while changes
 * to name, tag, active flag, parent and behaviours are handed to the World. The layer is the
 * exception: it is checked and stored here, and the world only logs a refusal. AddChild and
 * RemoveChild edit this object's list and its transform's child flag, and leave the child's own
 * parent pointer alone.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace engine {

SceneObject::SceneObject(World& world, SlotId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    world_->LogError("layer " + std::to_string(layer) + " of '" + name_ +
                     "' is outside 0 to 31; the layer was kept");
    return;
  }
  layer_ = layer;
}

void SceneObject::SetName(std::string name) {
  world_->Rename(*this, std::move(name));
}

const std::string& SceneObject::Tag() const {
  return world_->TagName(tagId_);
}

void SceneObject::SetTag(std::string_view tag) {
  world_->Retag(*this, tag);
}

bool SceneObject::PendingDestroy() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (o->pendingDestroy_) return true;
  }
  return false;
}

void SceneObject::SetActive(bool active) {
  world_->SetActive(*this, active);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  world_->SetParent(*this, parent, keepWorldPose);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const size_t slash = path.find('/');
  // Without a slash, `slash` is npos and substr takes the whole path as the name.
  const std::string_view head = path.substr(0, slash);
  for (SceneObject* child : children_) {
    if (child->name_ != head) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name, so a failed descent moves on to the next one: with two children
    // "a" of which only the second holds "b", "a/b" is still found.
    if (SceneObject* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void SceneObject::AddChild(SceneObject& child) {
  children_.push_back(&child);
  // Must change together with the list: Transform::Invalidate goes no further down when this is
  // false, and descendants would keep outdated poses.
  transform_.hasChildren_ = true;
}

void SceneObject::RemoveChild(SceneObject& child) {
  std::erase(children_, &child);
  transform_.hasChildren_ = !children_.empty();
}

SceneObject& SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

SceneObject* SceneObject::FindInSubtree(std::string_view name) {
  if (name_ == name) return this;
  for (SceneObject* child : children_) {
    if (SceneObject* found = child->FindInSubtree(name)) return found;
  }
  return nullptr;
}

Behaviour& SceneObject::Attach(std::unique_ptr<Behaviour> behaviour, HookSet hooks,
                               FrameRun frameRun) {
  return world_->AttachBehaviour(*this, std::move(behaviour), hooks, frameRun);
}

std::vector<BehaviourHandle> SceneObject::BehaviourHandles() const {
  std::vector<BehaviourHandle> handles;
  handles.reserve(behaviours_.size());
  for (const auto& b : behaviours_) handles.emplace_back(b.get());
  return handles;
}

}  // namespace engine

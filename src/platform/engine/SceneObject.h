#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Transform.h"

namespace engine {

class World;

// An object of a scene: name, tag, layer, active flag, a place in the hierarchy, a transform and
// its behaviours. Made and destroyed only through the World. Aligned to a cache line, so the
// fields every frame reads (the active bit, the transform, the parent) span two lines, not three.
class alignas(64) SceneObject {
 public:
  static constexpr int kLayerCount = 32;

  SceneObject(World& world, SlotId id, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  // Objects live in the engine's block pool (BlockPool.h), in the order they are made.
  static void* operator new(std::size_t size, std::align_val_t alignment) {
    return detail::AllocateBlock(size, static_cast<std::size_t>(alignment));
  }
  static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    detail::FreeBlock(block, size, static_cast<std::size_t>(alignment));
  }

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  const std::string& Tag() const;
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return Tag() == tag; }
  int Layer() const { return layer_; }
  // Layers are 0 to 31; anything else is refused with an error line.
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself and every parent active; templates are never active. Kept up to date by the
  // world on every change of an active flag or a parent.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsTemplate() const { return isTemplate_; }
  // Destroyed this frame, itself or through a parent (as the hierarchy stands now).
  bool PendingDestroy() const;

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  SceneObject* Parent() const { return parent_; }
  // Keeps the world position and rotation unless told otherwise.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  const std::vector<SceneObject*>& Children() const { return children_; }
  // A descendant by "child/grandchild" path, active or not.
  SceneObject* FindChild(std::string_view path) const;
  SceneObject& Root();
  // The first object in this subtree (itself included) with that name, active or not.
  SceneObject* FindInSubtree(std::string_view name);

  template <class T>
  T& Add() {
    return static_cast<T&>(
        Attach(std::unique_ptr<Behaviour>(new T()), HooksOf<T>(), &FrameHookLoop<T>));
  }
  // `hooks` says which frame hooks the behaviour's type has (HooksOf) and `frameRun` runs the
  // per-frame hook for exactly its type (FrameHookLoop); a registered type's own are used when
  // `hooks` is left at kAllHooks.
  Behaviour& Attach(std::unique_ptr<Behaviour> behaviour, HookSet hooks = kAllHooks,
                    FrameRun frameRun = nullptr);

  template <class T>
  T* Get() const {
    for (const auto& b : behaviours_) {
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    }
    return nullptr;
  }
  // On this object or the nearest parent that has one.
  template <class T>
  T* GetInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (T* t = o->Get<T>()) return t;
    }
    return nullptr;
  }
  // On this object or a descendant, depth first; inactive ones only when asked.
  template <class T>
  T* GetInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = Get<T>()) return t;
    for (const SceneObject* c : children_) {
      if (T* t = c->GetInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }
  // Handles to its behaviours, for a walk whose hooks may destroy some of them.
  std::vector<BehaviourHandle> BehaviourHandles() const;

  World& GetWorld() const { return *world_; }
  SlotId Id() const { return id_; }

 private:
  friend class World;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& b : behaviours_) {
      if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    }
    for (const SceneObject* c : children_) c->CollectInChildren(out, includeInactive);
  }

  void AddChild(SceneObject& child);
  void RemoveChild(SceneObject& child);

  // What every frame reads first (the active bit, the transform, the parent) fills the first two
  // cache lines; the rest after.
  bool activeInHierarchy_ = false;
  bool activeSelf_ = true;
  bool isTemplate_ = false;
  bool pendingDestroy_ = false;
  bool keptAcrossLoads_ = false;
  Transform transform_{*this};
  SceneObject* parent_ = nullptr;
  int tagId_ = 0;  // "Untagged"
  int layer_ = 0;
  World* world_;
  SlotId id_;
  uint64_t serial_ = 0;       // creation order across the world's life
  uint64_t sceneSerial_ = 0;  // which scene load made it
  std::string name_;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace engine

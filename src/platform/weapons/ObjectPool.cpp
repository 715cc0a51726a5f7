/*
 * Reuses released copies, kept on one shelf per original. Spawn first looks for an idle copy and
 * makes a new one only when none is usable; Release switches a copy off and shelves it. Shelves
 * hold refs, so a shelved object may vanish in the meantime. Every copy made here carries a
 * PooledObject, which Release uses to recognise its own.
 */
#include "platform/weapons/ObjectPool.h"

#include "platform/engine/RegisteredTypes.h"
#include "platform/engine/World.h"
#include "platform/weapons/PooledObject.h"

namespace weapons {

ENGINE_REGISTER(ObjectPool);

ObjectPool* ObjectPool::Find(const engine::World& world) {
  return world.Service<ObjectPool>();
}

void ObjectPool::OnEnabled() {
  GetWorld().Provide<ObjectPool>(this);
}

void ObjectPool::OnDisabled() {
  // A pool enabled later has replaced this one as the shared pool, and disabling the older one
  // must not remove it.
  if (Find(GetWorld()) == this) GetWorld().Provide<ObjectPool>(nullptr);
}

engine::SceneObject* ObjectPool::Spawn(engine::SceneObject& original, glm::vec3 position,
                                       const glm::quat& rotation) {
  if (engine::SceneObject* reused = TakeIdle(original)) {
    // The pose is set before activation because OnEnabled may read it: Projectile takes its launch
    // point there.
    reused->GetTransform().SetPosition(position);
    reused->GetTransform().SetRotation(rotation);
    reused->SetActive(true);
    return reused;
  }
  return MakeCopy(original, position, rotation);
}

engine::SceneObject* ObjectPool::TakeIdle(const engine::SceneObject& original) {
  for (Shelf& shelf : shelves_) {
    if (shelf.original.Get() != &original) continue;
    while (!shelf.idle.empty()) {
      engine::SceneObject* object = shelf.idle.back().Get();
      shelf.idle.pop_back();
      // Refs to objects that are gone or about to be destroyed are dropped, and the search goes on
      // down the shelf.
      if (object && !object->PendingDestroy()) return object;
    }
  }
  return nullptr;
}

engine::SceneObject* ObjectPool::MakeCopy(engine::SceneObject& original, glm::vec3 position,
                                          const glm::quat& rotation) {
  engine::World& world = GetWorld();
  // Copied switched off, so the copy's creation hooks run only once it knows its pool. A
  // template never runs hooks, so switching it off and on again is unseen.
  const bool wasActive = original.ActiveSelf();
  if (original.IsTemplate()) original.SetActive(false);
  engine::SceneObject* copy = world.CreateCopy(original, position, rotation);
  if (original.IsTemplate()) original.SetActive(wasActive);
  // An original that is not a template was left switched on, so its copy is switched off here.
  copy->SetActive(false);
  PooledObject* pooled = copy->Get<PooledObject>();
  if (!pooled) pooled = &copy->Add<PooledObject>();
  pooled->pool = engine::Ref<ObjectPool>(this);
  pooled->original = engine::ObjectRef(&original);
  copy->SetActive(true);
  return copy;
}

void ObjectPool::Release(engine::SceneObject& object) {
  PooledObject* pooled = object.Get<PooledObject>();
  if (!pooled || pooled->pool.Get() != this) {
    GetWorld().Destroy(object);
    return;
  }
  // Shelving an object twice would let two Spawn calls hand out the same one.
  if (!object.ActiveSelf()) return;  // already on the shelf
  object.SetActive(false);
  for (Shelf& shelf : shelves_) {
    if (shelf.original == pooled->original) {
      shelf.idle.emplace_back(&object);
      return;
    }
  }
  shelves_.push_back({pooled->original, {engine::ObjectRef(&object)}});
}

}  // namespace weapons

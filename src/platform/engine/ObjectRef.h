#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>

namespace engine {

class World;
class SceneObject;
class Behaviour;

// Index plus generation: a slot reused for a new object gets a new generation, so an old handle
// can tell that its target is gone. Generation 0 is the empty handle.
struct SlotId {
  uint32_t index = 0;
  uint32_t generation = 0;
  friend bool operator==(const SlotId&, const SlotId&) = default;
};

namespace detail {
// Handles also carry their world's serial: a handle that outlives its world (a static single
// instance across tests, say) reads as empty instead of reaching freed memory.
void AddLiveWorld(const World* world);
void RemoveLiveWorld(const World* world);
uint64_t SerialOf(const World* world);
const World* LiveWorld(const World* world, uint64_t serial);
SceneObject* ResolveObject(const World* world, uint64_t serial, SlotId id);
Behaviour* ResolveBehaviour(const World* world, uint64_t serial, SlotId id);
// Where a call through a handle to nothing lands: reported once per call site kind, then an inert
// stand-in that is never active, so bad scene data degrades instead of crashing.
SceneObject& MissingObject(const World* world);
Behaviour& MissingBehaviour(const World* world, std::type_index type,
                            const std::function<std::unique_ptr<Behaviour>()>& make);
}  // namespace detail

// Weak handle to a scene object. Reads as empty once the object has been destroyed.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(SceneObject* object);  // NOLINT: handles convert from live objects
  ObjectRef(SceneObject& object) : ObjectRef(&object) {}

  SceneObject* Get() const { return detail::ResolveObject(world_, worldSerial_, id_); }
  explicit operator bool() const { return Get() != nullptr; }
  SceneObject* operator->() const;  // on a dead handle: an error line, then an inert stand-in
  SceneObject& operator*() const { return *operator->(); }

  // The handle's world while it lives, else nullptr.
  const World* GetWorld() const { return detail::LiveWorld(world_, worldSerial_); }
  SlotId Id() const { return id_; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
    return a.world_ == b.world_ && a.worldSerial_ == b.worldSerial_ && a.id_ == b.id_;
  }

 private:
  const World* world_ = nullptr;
  uint64_t worldSerial_ = 0;
  SlotId id_;
};

// A template (an object kept out of play to be copied). Same handle, its own field kind.
class TemplateRef : public ObjectRef {
 public:
  using ObjectRef::ObjectRef;
};

// Untyped weak handle to a behaviour.
class BehaviourHandle {
 public:
  BehaviourHandle() = default;
  BehaviourHandle(const Behaviour* behaviour);  // NOLINT
  Behaviour* Get() const { return detail::ResolveBehaviour(world_, worldSerial_, id_); }
  explicit operator bool() const { return Get() != nullptr; }
  const World* GetWorld() const { return detail::LiveWorld(world_, worldSerial_); }
  friend bool operator==(const BehaviourHandle& a, const BehaviourHandle& b) {
    return a.world_ == b.world_ && a.worldSerial_ == b.worldSerial_ && a.id_ == b.id_;
  }

 private:
  const World* world_ = nullptr;
  uint64_t worldSerial_ = 0;
  SlotId id_;
};

// Weak handle to a behaviour of type T.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* behaviour) : handle_(behaviour) {}  // NOLINT
  explicit Ref(const BehaviourHandle& handle) : handle_(handle) {}

  T* Get() const { return dynamic_cast<T*>(handle_.Get()); }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    if (T* live = Get()) return live;
    return &static_cast<T&>(detail::MissingBehaviour(
        handle_.GetWorld(), typeid(T), [] { return std::unique_ptr<Behaviour>(new T()); }));
  }
  T& operator*() const { return *operator->(); }
  const BehaviourHandle& Handle() const { return handle_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

 private:
  BehaviourHandle handle_;
};

}  // namespace engine

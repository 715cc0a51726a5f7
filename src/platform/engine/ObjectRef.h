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
struct TypeInfo;

// Index plus generation: a slot reused for a new object gets a new generation, so an old handle
// can tell that its target is gone. Generation 0 is the empty handle.
struct SlotId {
  uint32_t index = 0;
  uint32_t generation = 0;
  friend bool operator==(const SlotId&, const SlotId&) = default;
};

// Where a handle lives when it is a field of a behaviour: the holder and which of its fields,
// so that a call through it when it reaches nothing can say whose reference failed.
struct RefHolder {
  SlotId behaviour;
  const TypeInfo* type = nullptr;  // the holder's registered type
  uint32_t field = 0;              // index into type->fields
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
// Where a call through a handle to nothing lands: an error line every time, naming the type it
// should have reached and its holder, then an inert stand-in that is never active, so bad scene
// data degrades instead of crashing.
SceneObject& MissingObject(const World* world, const RefHolder& holder);
Behaviour& MissingBehaviour(const World* world, const RefHolder& holder, std::type_index type,
                            const std::function<std::unique_ptr<Behaviour>()>& make);
}  // namespace detail

// Weak handle to a scene object. Reads as empty once the object has been destroyed.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(SceneObject* object);  // NOLINT: handles convert from live objects
  ObjectRef(SceneObject& object) : ObjectRef(&object) {}
  ObjectRef(const ObjectRef&) = default;
  // Takes the other's target; a field keeps its own holder (and its world, for reports).
  ObjectRef& operator=(const ObjectRef& other);

  SceneObject* Get() const { return detail::ResolveObject(world_, worldSerial_, id_); }
  explicit operator bool() const { return Get() != nullptr; }
  SceneObject* operator->() const;  // on a dead handle: an error line, then an inert stand-in
  SceneObject& operator*() const { return *operator->(); }

  // The handle's world while it lives, else nullptr.
  const World* GetWorld() const { return detail::LiveWorld(world_, worldSerial_); }
  SlotId Id() const { return id_; }
  // Two handles are equal when they reach the same object; all empty handles are equal.
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
    if (a.id_.generation == 0 || b.id_.generation == 0) return a.id_ == b.id_;
    return a.world_ == b.world_ && a.worldSerial_ == b.worldSerial_ && a.id_ == b.id_;
  }

  // Notes the behaviour field holding this handle (the loader and copies do it); an empty
  // handle also learns the holder's world, to report through it.
  void SetHolder(const Behaviour& holder, const TypeInfo* type, uint32_t field);
  const RefHolder& Holder() const { return holder_; }

 private:
  const World* world_ = nullptr;
  uint64_t worldSerial_ = 0;
  SlotId id_;
  RefHolder holder_;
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
  BehaviourHandle(const BehaviourHandle&) = default;
  // As for ObjectRef.
  BehaviourHandle& operator=(const BehaviourHandle& other);
  Behaviour* Get() const { return detail::ResolveBehaviour(world_, worldSerial_, id_); }
  explicit operator bool() const { return Get() != nullptr; }
  const World* GetWorld() const { return detail::LiveWorld(world_, worldSerial_); }
  SlotId Id() const { return id_; }
  // Two handles are equal when they reach the same behaviour; all empty handles are equal.
  friend bool operator==(const BehaviourHandle& a, const BehaviourHandle& b) {
    if (a.id_.generation == 0 || b.id_.generation == 0) return a.id_ == b.id_;
    return a.world_ == b.world_ && a.worldSerial_ == b.worldSerial_ && a.id_ == b.id_;
  }

  // As for ObjectRef::SetHolder.
  void SetHolder(const Behaviour& holder, const TypeInfo* type, uint32_t field);
  const RefHolder& Holder() const { return holder_; }

 private:
  const World* world_ = nullptr;
  uint64_t worldSerial_ = 0;
  SlotId id_;
  RefHolder holder_;
};

// Weak handle to a behaviour of type T.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* behaviour) : handle_(behaviour) {}  // NOLINT
  // A handle to a behaviour of another type makes an empty ref. The type is checked here once:
  // a handle never reaches another behaviour later, so reading it needs no check.
  explicit Ref(const BehaviourHandle& handle) : handle_(handle) {
    if (Behaviour* target = handle.Get(); target && !dynamic_cast<T*>(target)) {
      handle_ = BehaviourHandle{};
    }
  }

  T* Get() const { return static_cast<T*>(handle_.Get()); }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    if (T* live = Get()) return live;
    return &static_cast<T&>(
        detail::MissingBehaviour(handle_.GetWorld(), handle_.Holder(), typeid(T),
                                 [] { return std::unique_ptr<Behaviour>(new T()); }));
  }
  T& operator*() const { return *operator->(); }
  const BehaviourHandle& Handle() const { return handle_; }
  void SetHolder(const Behaviour& holder, const TypeInfo* type, uint32_t field) {
    handle_.SetHolder(holder, type, field);
  }
  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

 private:
  BehaviourHandle handle_;
};

}  // namespace engine

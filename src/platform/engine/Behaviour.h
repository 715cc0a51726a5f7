#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/BlockPool.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"

namespace engine {

class World;
class Transform;
class SceneObject;
struct TypeInfo;

// A component of a scene object with the hooks the frame loop calls. Lifecycle, in order:
//   OnCreate      once, when its object is first active in the hierarchy (at once for an active
//                 object, or when a scene holding it loads; later for an object that starts
//                 inactive), whether or not the behaviour is enabled
//   OnEnabled     after OnCreate and on every later enable while its object is active
//   OnFirstFrame  once, before its first OnFrame, only while enabled on an active object
//   OnFixedStep   each physics step; OnFrame each frame; OnAfterFrame after every OnFrame
//   OnDisabled    when disabled, when its object (or a parent) deactivates, before destroy
//   OnDestroy     at the end of the frame its object or itself was destroyed in
// Copies (templates) take the fields, not the lifecycle state or the routines.
class Behaviour;

// Which of the frame hooks a behaviour type has: the world walks a list per hook holding only the
// behaviours whose type overrides it.
using HookSet = uint8_t;
inline constexpr HookSet kFirstFrameHook = 1;
inline constexpr HookSet kFrameHook = 2;
inline constexpr HookSet kAfterFrameHook = 4;
inline constexpr HookSet kFixedStepHook = 8;
inline constexpr HookSet kIkPassHook = 16;
inline constexpr HookSet kAllHooks = 31;

template <class T>
constexpr HookSet HooksOf();
template <class T>
void FrameHookLoop(Behaviour* const* first, Behaviour* const* last);

// Runs the per-frame hooks of a stretch of behaviours that share one type (FrameHookLoop).
using FrameRun = void (*)(Behaviour* const* first, Behaviour* const* last);

class Behaviour {
 public:
  Behaviour() = default;
  virtual ~Behaviour() = default;
  Behaviour& operator=(const Behaviour&) = delete;

  // Behaviours live in the engine's block pool (BlockPool.h), next to the others made with them.
  static void* operator new(std::size_t size) {
    return detail::AllocateBlock(size, alignof(std::max_align_t));
  }
  static void operator delete(void* block, std::size_t size) noexcept {
    detail::FreeBlock(block, size, alignof(std::max_align_t));
  }

  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnAfterFrame() {}
  virtual void OnFixedStep() {}
  virtual void OnDestroy() {}
  // The physics step reports a body entering this object's trigger, or hitting its collider.
  virtual void OnTriggerEnter(SceneObject& /*other*/) {}
  virtual void OnCollisionEnter(SceneObject& /*other*/) {}
  // The inverse-kinematics pass, once a frame in the animation phase, for the behaviours on an
  // object whose animation controller is enabled. The controller has one IK layer, so `layer`
  // is 0.
  virtual void OnIkPass(int /*layer*/) {}

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  World& GetWorld() const { return *world_; }
  SlotId Id() const { return id_; }
  const TypeInfo* Type() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy.
  bool ActiveAndEnabled() const { return enabled_ && objectActive_; }
  // Destroyed this frame; gone at its end.
  bool PendingDestroy() const { return pendingDestroy_; }

  // Runs the routine up to its first wait; the frame loop resumes it after that. Refused (with
  // an error line) while the object is inactive. Deactivation or destruction ends it.
  void StartRoutine(Routine routine);
  void StopRoutines();

  // Calls a bound method of this behaviour by name after `seconds` of scaled time (again every
  // `interval` seconds for a repeating call). Not cancelled by deactivation.
  void CallAfter(std::string_view method, float seconds);
  void CallRepeating(std::string_view method, float seconds, float interval);
  void CancelCalls(std::string_view method);
  void CancelAllCalls();
  bool HasPendingCall(std::string_view method) const;

 protected:
  // Copy for templates: the fields come along through the derived copy constructor; the
  // lifecycle starts anew on the copy.
  Behaviour(const Behaviour& other) : enabled_(other.enabled_) {}

 private:
  friend class World;
  template <class T>
  friend void FrameHookLoop(Behaviour* const* first, Behaviour* const* last);
  friend void VirtualFrameHookLoop(Behaviour* const* first, Behaviour* const* last);

  // Started, enabled and on an active object: what every frame hook asks before it runs.
  bool RunsHooks() const { return started_ && ActiveAndEnabled(); }

  World* world_ = nullptr;
  SceneObject* object_ = nullptr;
  SlotId id_;
  uint64_t serial_ = 0;  // attach order across the world's life
  bool enabled_ = true;
  bool created_ = false;
  bool enabledHookRan_ = false;  // OnEnabled ran last, so OnDisabled is owed
  bool started_ = false;
  bool pendingDestroy_ = false;
  bool objectActive_ = false;  // a copy of its object's active-in-hierarchy bit, kept by the world
  HookSet hooks_ = kAllHooks;
};

// A hook counts as present when T (or a base between it and Behaviour) overrides it.
template <class T>
constexpr HookSet HooksOf() {
  using Plain = void (Behaviour::*)();
  HookSet hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFirstFrame), Plain>) hooks |= kFirstFrameHook;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), Plain>) hooks |= kFrameHook;
  if constexpr (!std::is_same_v<decltype(&T::OnAfterFrame), Plain>) hooks |= kAfterFrameHook;
  if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), Plain>) hooks |= kFixedStepHook;
  if constexpr (!std::is_same_v<decltype(&T::OnIkPass), void (Behaviour::*)(int)>)
    hooks |= kIkPassHook;
  return hooks;
}

// The per-frame hooks of behaviours whose type is exactly T, called by name rather than through
// the virtual table, so the compiler can inline T's hook into the loop. Each is checked just
// before its call, as an earlier one may have switched it or its object off.
template <class T>
void FrameHookLoop(Behaviour* const* first, Behaviour* const* last) {
  for (; first != last; ++first) {
    if ((*first)->RunsHooks()) static_cast<T*>(*first)->T::OnFrame();
  }
}

// The same through the virtual table, for behaviours attached without their type.
void VirtualFrameHookLoop(Behaviour* const* first, Behaviour* const* last);

}  // namespace engine

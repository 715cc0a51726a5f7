/*
 * Forwards a behaviour's calls to the object and world it is attached to, so both pointers must be
 * set before any of these methods runs. Routines and delayed calls are kept by the world's
 * scheduler under a handle to this behaviour, while the frame loop here reads the behaviour's own
 * state.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/World.h"

namespace engine {

Transform& Behaviour::GetTransform() const {
  return object_->GetTransform();
}

const TypeInfo* Behaviour::Type() const {
  return world_->Registry().Of(*this);
}

void Behaviour::SetEnabled(bool enabled) {
  world_->SetEnabled(*this, enabled);
}

void VirtualFrameHookLoop(Behaviour* const* first, Behaviour* const* last) {
  for (; first != last; ++first) {
    // Tested per element, since an earlier OnFrame in the same stretch may have disabled this one.
    if ((*first)->RunsHooks()) (*first)->OnFrame();
  }
}

void Behaviour::StartRoutine(Routine routine) {
  world_->StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutines() {
  world_->GetScheduler().StopRoutines(BehaviourHandle(this));
}

void Behaviour::CallAfter(std::string_view method, float seconds) {
  // The negative interval marks a call that does not repeat.
  CallRepeating(method, seconds, -1.0f);
}

void Behaviour::CallRepeating(std::string_view method, float seconds, float interval) {
  const TypeInfo* type = Type();
  const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
  // A behaviour without a registered type has no methods to find, so it is refused here too.
  if (!info || info->arg != ArgKind::None) {
    world_->LogError("cannot call '" + std::string(method) +
                     "' later: " + (type ? type->name : std::string("this behaviour")) +
                     (info ? " binds it with an argument, and delayed calls pass none"
                           : " has no bound method by that name"));
    return;
  }
  // The scheduler takes an absolute due time: 3 seconds asked for at time 12 gives 15.
  world_->GetScheduler().CallAfter(BehaviourHandle(this), std::string(method),
                                   world_->Time().time + seconds, interval);
}

void Behaviour::CancelCalls(std::string_view method) {
  world_->GetScheduler().CancelCalls(BehaviourHandle(this), method);
}

void Behaviour::CancelAllCalls() {
  world_->GetScheduler().CancelAllCalls(BehaviourHandle(this));
}

bool Behaviour::HasPendingCall(std::string_view method) const {
  return world_->GetScheduler().HasPendingCall(BehaviourHandle(this), method);
}

}  // namespace engine

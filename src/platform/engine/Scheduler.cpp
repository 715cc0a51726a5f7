/*
 * Keeps two independent lists, delayed calls by method name and suspended routines, and runs
 * whichever entries have come due when a walk is asked for. Cancelling or stopping only sets a
 * flag, because the request may come from a method or routine that a walk is running at that
 * moment. Flagged calls are erased at the start and end of RunDueCalls, flagged routines by
 * DropFinished once no walk is open.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::CallAfter(BehaviourHandle target, std::string method, double due, float interval) {
  calls_.push_back({std::move(target), std::move(method), due, interval, nextOrder_++});
}

void Scheduler::CancelCalls(const BehaviourHandle& target, std::string_view method) {
  for (DelayedCall& c : calls_) {
    if (c.target == target && c.method == method) c.cancelled = true;
  }
}

void Scheduler::CancelAllCalls(const BehaviourHandle& target) {
  for (DelayedCall& c : calls_) {
    if (c.target == target) c.cancelled = true;
  }
}

bool Scheduler::HasPendingCall(const BehaviourHandle& target, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
    return !c.cancelled && c.target == target && c.method == method;
  });
}

void Scheduler::RunDueCalls(double now, const Invoke& invoke) {
  // Entries whose target is gone are dropped here, before indices are collected, since erasing
  // later would shift them.
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled || !c.target; });
  // Indices stay valid while calls made during the walk are appended; nothing is erased here.
  std::vector<size_t> due;
  for (size_t i = 0; i < calls_.size(); ++i) {
    if (calls_[i].due <= now) due.push_back(i);
  }
  // Calls due at the same time run in booking order; a repeating call keeps the order number of
  // its first booking.
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due
                                          : calls_[a].order < calls_[b].order;
  });
  for (size_t index : due) {
    DelayedCall& call = calls_[index];
    // A call made earlier in this walk may have cancelled this one.
    if (call.cancelled) continue;
    Behaviour* target = call.target.Get();
    // The name is copied and the entry fully updated before invoke, because the invoked method may
    // book calls, and a growing calls_ would leave `call` dangling.
    const std::string method = call.method;
    if (call.interval >= 0.0f) {
      // Repeats missed in a long frame collapse into one. With due 1.0 and interval 0.5, now 1.2
      // books 1.5, while now 1.8 books just after 1.8 instead of the past 1.5.
      call.due = std::max(call.due + call.interval, now + 1e-9);
    } else {
      // Marked before the call runs, so HasPendingCall no longer counts it from inside the method
      // itself.
      call.cancelled = true;
    }
    if (target) invoke(*target, method);
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

void Scheduler::StartRoutine(BehaviourHandle owner, Routine routine, const Clock& clock,
                             bool atEndOfFrame) {
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = std::move(owner);
  entry->routine = std::move(routine);
  // The entry lives on the heap, so this reference survives routines_ growing if the routine
  // starts others before its first wait.
  RoutineEntry& stored = *entry;
  routines_.push_back(std::move(entry));
  // The raised depth keeps a nested StartRoutine or StopRoutines from erasing entries, this one
  // included, while the routine runs.
  ++walkDepth_;
  Resume(stored, clock, atEndOfFrame);
  --walkDepth_;
  DropFinished();
}

void Scheduler::StopRoutines(const BehaviourHandle& owner) {
  for (auto& r : routines_) {
    if (r->owner == owner) r->stopped = true;
  }
  DropFinished();
}

bool Scheduler::Ready(const RoutineEntry& entry, const Clock& clock) {
  if (entry.stopped || entry.running || clock.frame < entry.readyFrame) return false;
  switch (entry.kind) {
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::ScaledSeconds:
      return clock.time >= entry.resumeAt;
    case RoutineWait::Kind::RealSeconds:
      return clock.realTime >= entry.resumeAt;
    // End-of-frame waits land here, so ResumeWaiting passes them over and ResumeEndOfFrame picks
    // them up.
    default:
      return false;
  }
}

void Scheduler::Resume(RoutineEntry& entry, const Clock& clock, bool atEndOfFrame) {
  entry.running = true;
  entry.routine.Resume();
  entry.running = false;
  // If the routine stopped its own owner's routines while running, `stopped` is already set; the
  // wait is still recorded below but never resumed.
  if (entry.routine.Done()) {
    entry.stopped = true;
    return;
  }
  const RoutineWait wait = entry.routine.Wait();
  entry.kind = wait.kind;
  // Every wait lasts at least until the next frame; an end-of-frame wait made at the end of a
  // frame belongs to the next one.
  const bool endOfFrame = wait.kind == RoutineWait::Kind::EndOfFrame;
  // In frame 10, an end-of-frame wait made during the frame gives readyFrame 10, and one made at
  // the end of the frame gives 11, as does every other kind.
  entry.readyFrame = clock.frame + ((endOfFrame && !atEndOfFrame) ? 0 : 1);
  if (wait.kind == RoutineWait::Kind::ScaledSeconds) entry.resumeAt = clock.time + wait.seconds;
  if (wait.kind == RoutineWait::Kind::RealSeconds) entry.resumeAt = clock.realTime + wait.seconds;
}

void Scheduler::ResumeWaiting(const Clock& clock) {
  ++walkDepth_;
  // The count is fixed up front, so routines started during the walk, which have already run to
  // their first wait, are not visited.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& entry = *routines_[i];
    if (Ready(entry, clock)) Resume(entry, clock, false);
  }
  --walkDepth_;
  DropFinished();
}

void Scheduler::ResumeEndOfFrame(const Clock& clock) {
  ++walkDepth_;
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& entry = *routines_[i];
    if (!entry.stopped && !entry.running && entry.kind == RoutineWait::Kind::EndOfFrame &&
        clock.frame >= entry.readyFrame) {
      Resume(entry, clock, true);
    }
  }
  --walkDepth_;
  DropFinished();
}

void Scheduler::DropFinished() {
  // Only the outermost walk erases; a nested one would shift the indices the outer loop is using.
  if (walkDepth_ > 0) return;
  std::erase_if(routines_, [](const auto& r) { return r->stopped && !r->running; });
}

size_t Scheduler::RoutineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->stopped; }));
}

}  // namespace engine

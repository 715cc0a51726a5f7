#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"

namespace engine {

// Delayed calls (by method name, on scaled time) and the waits of timed routines. Entries made
// while a walk is under way wait for the next walk, so a list is never changed while it is read.
class Scheduler {
 public:
  using Invoke = std::function<void(Behaviour&, const std::string& method)>;

  void CallAfter(BehaviourHandle target, std::string method, double due, float interval);
  void CancelCalls(const BehaviourHandle& target, std::string_view method);
  void CancelAllCalls(const BehaviourHandle& target);
  bool HasPendingCall(const BehaviourHandle& target, std::string_view method) const;
  // Calls every delayed call due by `now`, earliest first; a repeating call is booked again.
  void RunDueCalls(double now, const Invoke& invoke);

  // Runs the routine to its first wait and keeps it if it has not finished.
  void StartRoutine(BehaviourHandle owner, Routine routine, const Clock& clock, bool atEndOfFrame);
  void StopRoutines(const BehaviourHandle& owner);
  // Resumes the routines whose next-frame, scaled or real wait is over.
  void ResumeWaiting(const Clock& clock);
  // Resumes the routines waiting for the end of this frame.
  void ResumeEndOfFrame(const Clock& clock);
  size_t RoutineCount() const;

 private:
  struct DelayedCall {
    BehaviourHandle target;
    std::string method;
    double due;
    float interval;  // < 0: once
    uint64_t order;
    bool cancelled = false;
  };
  struct RoutineEntry {
    BehaviourHandle owner;
    Routine routine;
    RoutineWait::Kind kind = RoutineWait::Kind::None;
    double resumeAt = 0.0;
    uint64_t readyFrame = 0;
    bool running = false;
    bool stopped = false;
  };

  void Resume(RoutineEntry& entry, const Clock& clock, bool atEndOfFrame);
  static bool Ready(const RoutineEntry& entry, const Clock& clock);
  void DropFinished();

  std::vector<DelayedCall> calls_;
  uint64_t nextOrder_ = 0;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  int walkDepth_ = 0;
};

}  // namespace engine

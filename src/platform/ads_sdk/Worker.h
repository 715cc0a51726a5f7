#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/engine/OwnThreads.h"

namespace ads_sdk {

// The SDK's own thread. It runs each job once the SDK's clock (seconds of the game's real time,
// moved on by the main thread) has reached the job's time, in time order, one at a time.
class Worker {
 public:
  using Job = std::function<void()>;
  // Where the jobs run: on the worker's own thread, or, where the game starts no threads, on the
  // main thread as it moves the clock on or waits, in the same order.
  enum class Runs { OnItsThread, OnTheClock };

  explicit Worker(Runs runs = engine::kOwnThreads ? Runs::OnItsThread : Runs::OnTheClock);
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Any thread, jobs included.
  void Post(double due, Job job);
  // Main thread: the clock has moved on to `now`.
  void SetNow(double now);
  // Blocks until every job due by now has run, including jobs those jobs posted.
  void WaitIdle();
  bool Idle();
  // Ends the thread after the job it is running; jobs not yet run are dropped.
  void Stop();

 private:
  void Run();
  // Takes the first job off the queue and runs it with the lock let go; `lock` holds the mutex.
  void RunFirst(std::unique_lock<std::mutex>& lock);
  // Runs the jobs due by now on the calling thread (Runs::OnTheClock), those they post included.
  void RunDue();
  bool IdleLocked() const;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::map<std::pair<double, uint64_t>, Job> jobs_;  // by due time, then by order posted
  uint64_t posted_ = 0;
  double now_ = 0.0;
  bool running_ = false;
  bool stopping_ = false;
  const Runs runs_;
  std::thread thread_;
};

}  // namespace ads_sdk

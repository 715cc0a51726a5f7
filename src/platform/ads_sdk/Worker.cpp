#include "platform/ads_sdk/Worker.h"

namespace ads_sdk {

Worker::Worker(Runs runs) : runs_(runs) {
  if (runs_ == Runs::OnItsThread) thread_ = std::thread([this] { Run(); });
}

Worker::~Worker() {
  Stop();
}

void Worker::Post(double due, Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.emplace(std::make_pair(due, posted_++), std::move(job));
  }
  wake_.notify_one();
}

void Worker::SetNow(double now) {
  bool due = false;
  {
    std::lock_guard lock(mutex_);
    now_ = now;
    due = !jobs_.empty() && jobs_.begin()->first.first <= now_;
  }
  if (runs_ == Runs::OnTheClock) {
    RunDue();
    return;
  }
  // The thread sleeps until a job is due: waking it every frame for nothing costs the frame.
  if (due) wake_.notify_one();
}

bool Worker::IdleLocked() const {
  return stopping_ || (!running_ && (jobs_.empty() || jobs_.begin()->first.first > now_));
}

void Worker::WaitIdle() {
  if (runs_ == Runs::OnTheClock) {
    RunDue();
    return;
  }
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return IdleLocked(); });
}

bool Worker::Idle() {
  if (runs_ == Runs::OnTheClock) RunDue();
  std::lock_guard lock(mutex_);
  return IdleLocked();
}

void Worker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  idle_.notify_all();
  if (thread_.joinable()) thread_.join();
  // Dropped here, on the caller's thread, once the worker can no longer touch them.
  jobs_.clear();
}

void Worker::RunFirst(std::unique_lock<std::mutex>& lock) {
  Job job = std::move(jobs_.begin()->second);
  jobs_.erase(jobs_.begin());
  running_ = true;
  lock.unlock();
  job();
  job = nullptr;
  lock.lock();
  running_ = false;
}

void Worker::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty() || jobs_.begin()->first.first > now_) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    RunFirst(lock);
  }
  idle_.notify_all();
}

void Worker::RunDue() {
  std::unique_lock lock(mutex_);
  // A job that waits or moves the clock itself is already inside this loop: leave it to it.
  if (running_) return;
  while (!stopping_ && !jobs_.empty() && jobs_.begin()->first.first <= now_) {
    RunFirst(lock);
  }
}

}  // namespace ads_sdk

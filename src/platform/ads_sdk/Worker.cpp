#include "platform/ads_sdk/Worker.h"

namespace ads_sdk {

Worker::Worker() : thread_([this] { Run(); }) {}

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
  // The thread sleeps until a job is due: waking it every frame for nothing costs the frame.
  if (due) wake_.notify_one();
}

bool Worker::IdleLocked() const {
  return stopping_ || (!running_ && (jobs_.empty() || jobs_.begin()->first.first > now_));
}

void Worker::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return IdleLocked(); });
}

bool Worker::Idle() {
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

void Worker::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty() || jobs_.begin()->first.first > now_) {
      idle_.notify_all();
      wake_.wait(lock);
      continue;
    }
    Job job = std::move(jobs_.begin()->second);
    jobs_.erase(jobs_.begin());
    running_ = true;
    lock.unlock();
    job();
    job = nullptr;
    lock.lock();
    running_ = false;
  }
  idle_.notify_all();
}

}  // namespace ads_sdk

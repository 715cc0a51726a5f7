#include "platform/ads_sdk/Worker.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace ads_sdk {
namespace {

// Jobs run on the worker's thread; the test reads what they did only after WaitIdle.
struct Ran {
  std::mutex mutex;
  std::vector<int> order;
  std::thread::id thread;
  void Add(int n) {
    std::lock_guard lock(mutex);
    order.push_back(n);
    thread = std::this_thread::get_id();
  }
};

TEST(AdsWorker, RunsJobsOnceTheClockReachesThemInTimeOrder) {
  Worker worker;
  Ran ran;
  worker.Post(2.0, [&] { ran.Add(2); });
  worker.Post(1.0, [&] { ran.Add(1); });
  worker.Post(1.0, [&] { ran.Add(11); });  // same time: order posted
  worker.SetNow(0.5);
  worker.WaitIdle();
  EXPECT_TRUE(ran.order.empty());
  worker.SetNow(1.0);
  worker.WaitIdle();
  EXPECT_EQ(ran.order, (std::vector<int>{1, 11}));
  worker.SetNow(5.0);
  worker.WaitIdle();
  EXPECT_EQ(ran.order, (std::vector<int>{1, 11, 2}));
  EXPECT_NE(ran.thread, std::this_thread::get_id());
}

TEST(AdsWorker, WaitIdleCoversJobsPostedByJobs) {
  Worker worker;
  Ran ran;
  worker.Post(0.0, [&] {
    ran.Add(1);
    worker.Post(0.0, [&] { ran.Add(2); });
    worker.Post(9.0, [&] { ran.Add(9); });  // not due yet
  });
  worker.WaitIdle();
  EXPECT_EQ(ran.order, (std::vector<int>{1, 2}));
  EXPECT_TRUE(worker.Idle());
}

TEST(AdsWorker, StopDropsJobsNotYetRunAndRefusesNewOnes) {
  Ran ran;
  {
    Worker worker;
    worker.Post(1.0, [&] { ran.Add(1); });
    worker.Stop();
    worker.Post(0.0, [&] { ran.Add(2); });
    worker.SetNow(10.0);
    worker.WaitIdle();  // returns at once once stopped
  }
  EXPECT_TRUE(ran.order.empty());
}

}  // namespace
}  // namespace ads_sdk

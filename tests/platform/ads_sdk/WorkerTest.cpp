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

// Every case holds for both ways of running: the desktop's own thread and the web's frame loop.
class AdsWorker : public testing::TestWithParam<Worker::Runs> {};

INSTANTIATE_TEST_SUITE_P(BothWays, AdsWorker,
                         testing::Values(Worker::Runs::OnItsThread, Worker::Runs::OnTheClock));

TEST_P(AdsWorker, RunsJobsOnceTheClockReachesThemInTimeOrder) {
  Worker worker(GetParam());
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
  EXPECT_EQ(ran.thread != std::this_thread::get_id(), GetParam() == Worker::Runs::OnItsThread);
}

TEST_P(AdsWorker, WaitIdleCoversJobsPostedByJobs) {
  Worker worker(GetParam());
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

TEST_P(AdsWorker, StopDropsJobsNotYetRunAndRefusesNewOnes) {
  Ran ran;
  {
    Worker worker(GetParam());
    worker.Post(1.0, [&] { ran.Add(1); });
    worker.Stop();
    worker.Post(0.0, [&] { ran.Add(2); });
    worker.SetNow(10.0);
    worker.WaitIdle();  // returns at once once stopped
  }
  EXPECT_TRUE(ran.order.empty());
}

// On the frame loop nobody else runs the jobs: moving the clock on runs those it makes due, those
// they post included, and a job that moves the clock itself does not run the next one inside it.
TEST(AdsWorkerOnTheClock, MovingTheClockRunsWhatFallsDue) {
  Worker worker(Worker::Runs::OnTheClock);
  Ran ran;
  worker.Post(1.0, [&] {
    ran.Add(1);
    worker.SetNow(2.0);
    ran.Add(10);
    worker.Post(0.5, [&] { ran.Add(3); });
  });
  worker.Post(2.0, [&] { ran.Add(2); });
  worker.SetNow(0.9);
  EXPECT_TRUE(ran.order.empty());
  EXPECT_TRUE(worker.Idle());
  worker.SetNow(1.0);
  EXPECT_EQ(ran.order, (std::vector<int>{1, 10, 3, 2}));  // by due time
  EXPECT_TRUE(worker.Idle());
}

}  // namespace
}  // namespace ads_sdk

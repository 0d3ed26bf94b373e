// The worker pool: every task runs once, errors stay inside, shutdown finishes the work and joins.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>

#include "EngineFixture.h"
#include "engine/platform/WorkerPool.h"

TEST(WorkerPoolTest, RunsEveryTaskOnceOffTheCallingThread) {
  std::atomic<int> runs{0};
  std::atomic<bool> onCaller{false};
  const auto caller = std::this_thread::get_id();
  {
    engine::WorkerPool pool(3);
    EXPECT_EQ(pool.threadCount(), 3);
    for (int i = 0; i < 500; ++i) {
      pool.Submit([&] {
        if (std::this_thread::get_id() == caller) onCaller = true;
        ++runs;
      });
    }
  }  // destruction waits for queued work
  EXPECT_EQ(runs, 500);
  EXPECT_FALSE(onCaller);
}

TEST(WorkerPoolTest, ShutdownFinishesTasksTheyQueueAndThenRefusesWork) {
  testsupport::LogRecorder log;
  engine::WorkerPool pool(2);
  std::atomic<int> runs{0};
  pool.Submit([] { throw std::runtime_error("task boom"); });
  pool.Submit([&] {
    ++runs;
    pool.Submit([&] { ++runs; });  // follow-up work from a task is still accepted while draining
  });
  pool.Shutdown();
  pool.Shutdown();
  EXPECT_EQ(runs, 2);
  EXPECT_THROW(pool.Submit([] {}), std::logic_error);
  engine::Log::DeliverPending();
  EXPECT_TRUE(log.Contains("task boom"));
}

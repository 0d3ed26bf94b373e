// The worker support: the locked queue, work on the pool, hand-over to the main thread, logging.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "WorkerPump.h"
#include "data_service/internal/ThreadHelper.h"
#include "data_service/internal/ThreadLog.h"
#include "data_service/internal/ThreadSafeQueue.h"

using DataServiceInternal::ThreadHelper;
using DataServiceInternal::ThreadLog;
using DataServiceInternal::ThreadSafeQueue;
using testsupport::EngineTest;
using testsupport::LogRecorder;

TEST(ThreadSafeQueueTest, KeepsOrderAndRefusesDequeueWhenEmpty) {
  ThreadSafeQueue<std::string> q;
  // Dequeue treats an empty queue as a misuse and throws, while TryDequeue answers false.
  EXPECT_THROW(q.Dequeue(), std::logic_error);
  q.Enqueue("a");
  q.Enqueue("b");
  EXPECT_EQ(q.Count(), 2);
  EXPECT_EQ(q.Dequeue(), "a");
  std::string item;
  EXPECT_TRUE(q.TryDequeue(item));
  EXPECT_EQ(item, "b");
  EXPECT_FALSE(q.TryDequeue(item));
  q.Enqueue("c");
  q.Clear();
  EXPECT_EQ(q.Count(), 0);
}

TEST(ThreadSafeQueueTest, ASingleConsumerTestingCountNeverFails) {
  ThreadSafeQueue<int> q;
  constexpr int kPerProducer = 2000;
  std::vector<std::thread> producers;
  for (int p = 0; p < 3; ++p) {
    producers.emplace_back([&q, p] {
      // The value carries its producer: 4005 / 2000 gives producer 2, and 4005 is that thread's
      // item 5.
      for (int i = 0; i < kPerProducer; ++i) q.Enqueue(p * kPerProducer + i);
    });
  }
  std::vector<int> lastSeen(3, -1);
  int taken = 0;
  while (taken < 3 * kPerProducer) {
    // With one consumer the count can only grow between this test and Dequeue, so Dequeue never
    // meets an empty queue. A second consumer could take the last item in between and make it
    // throw.
    if (q.Count() == 0) continue;
    const int v = q.Dequeue();
    const int p = v / kPerProducer;
    EXPECT_GT(v, lastSeen[p]);  // each producer's items come out in its order
    lastSeen[p] = v;
    ++taken;
  }
  for (auto& t : producers) t.join();
  EXPECT_EQ(q.Count(), 0);
}

namespace {

class MainThreadHandOver : public EngineTest {
 protected:
  // Runs `f` on a pool thread and steps frames until it has returned.
  void OnWorker(std::function<void()> f) {
    // done is set after f returns, so an f that throws leaves it false and the wait cannot
    // succeed. The ASSERT ends this helper and not the test that called it.
    std::atomic<bool> done{false};
    ThreadHelper::Run([&] {
      f();
      done = true;
    });
    ASSERT_TRUE(testsupport::PumpUntil([&] { return done.load(); }));
  }
};

}  // namespace

TEST_F(MainThreadHandOver, OnTheMainThreadRunsBeforeReturning) {
  ThreadHelper::SetupMainThreadDispatcher();
  bool ran = false;
  ThreadHelper::RunOnMainThread([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST_F(MainThreadHandOver, FromAWorkerRunsOnALaterFrameInPostingOrder) {
  ThreadHelper::SetupMainThreadDispatcher();
  std::vector<int> order;  // touched on the main thread only
  std::thread::id mainId = std::this_thread::get_id();
  std::atomic<bool> allOnMain{true};
  std::atomic<bool> posted{false};
  ThreadHelper::Run([&] {
    for (int i = 0; i < 5; ++i) {
      // i is copied because the posted action runs on a later frame, when the loop has moved on.
      ThreadHelper::RunOnMainThread([&, i] {
        if (std::this_thread::get_id() != mainId) allOnMain = false;
        order.push_back(i);
      });
    }
    posted = true;
  });
  ASSERT_TRUE(testsupport::PumpUntil([&] { return order.size() == 5; }));
  EXPECT_TRUE(posted);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(allOnMain);
}

TEST_F(MainThreadHandOver, BeforeSetUpNothingRunsAtAll) {
  EXPECT_FALSE(ThreadHelper::IsMainThreadDispatcherSetUp());
  int runs = 0;
  ThreadHelper::RunOnMainThread([&] { ++runs; });
  // Both routes are tried, the direct call and the post from a worker. Setting the dispatcher up
  // afterwards and stepping three frames shows that the actions were dropped, not kept for later.
  OnWorker([&] { ThreadHelper::RunOnMainThread([&] { ++runs; }); });
  ThreadHelper::SetupMainThreadDispatcher();
  Step(3);
  EXPECT_EQ(runs, 0);
}

TEST_F(MainThreadHandOver, ErrorsAreLoggedAndGoNoFurther) {
  LogRecorder log;
  ThreadHelper::SetupMainThreadDispatcher();
  EXPECT_NO_THROW(ThreadHelper::RunOnMainThread([] { throw std::runtime_error("main boom"); }));
  int after = 0;
  // The throwing action and the counting one are posted together, so after reaches 1 only if the
  // first one's error does not stop the rest of the queue.
  OnWorker([&] {
    ThreadHelper::RunOnMainThread([] { throw std::runtime_error("posted boom"); });
    ThreadHelper::RunOnMainThread([&] { ++after; });
  });
  Step(2);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Contains("main boom"));
  EXPECT_TRUE(log.Contains("posted boom"));
}

TEST_F(MainThreadHandOver, AWorkerErrorGoesToItsHandlerOrElseToTheLog) {
  LogRecorder log;
  std::atomic<bool> handled{false};
  std::string handledText;
  ThreadHelper::Run([] { throw std::runtime_error("handled boom"); },
                    [&](std::exception_ptr e) {
                      // The text is stored before the atomic flag is set; the main thread reads it
                      // after seeing the flag, so the order of these two lines is what keeps the
                      // string from being read while it is written.
                      handledText = ThreadHelper::Describe(e);
                      handled = true;
                    });
  ThreadHelper::Run([] { throw std::runtime_error("unhandled boom"); });
  ASSERT_TRUE(testsupport::PumpUntil([&] { return handled && log.Contains("unhandled boom"); }));
  EXPECT_EQ(handledText, "handled boom");
  EXPECT_EQ(log.Count("handled boom"), 1);  // only the unhandled one reached the log
  ThreadHelper::Run({});                    // an empty action is skipped
}

TEST_F(MainThreadHandOver, ThreadLogWritesOnTheMainThreadOnALaterFrame) {
  LogRecorder log;
  ThreadHelper::SetupMainThreadDispatcher();
  OnWorker([] {
    ThreadLog::Log("info from worker");
    ThreadLog::LogError("error from worker");
  });
  // OnWorker returns once both calls are made, so one further frame must be enough to bring out
  // the two lines.
  Step();
  EXPECT_TRUE(log.Contains("info from worker"));
  EXPECT_TRUE(log.Contains("error from worker"));
}

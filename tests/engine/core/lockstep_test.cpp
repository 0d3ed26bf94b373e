// Lockstep dispatch: however slow a worker thread is, its result is handed over in the frame
// that asked for it, so a headless run repeats frame by frame.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/MainThread.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WorkerPool.h"

namespace {

class LockstepTest : public testsupport::EngineTest {
 protected:
  void SetUp() override { engine::MainThread::SetLockstep(true); }
  void TearDown() override {
    engine::MainThread::SetLockstep(false);
    engine::BackgroundWork::WaitIdle(std::chrono::seconds(10));
  }
};

// Starts work on another thread; the returned test tells whether it has been handed over.
using Start = std::function<std::function<bool()>(const testsupport::TempFolder&)>;

struct Case {
  const char* name;
  Start start;
};

const Case kCases[] = {
    {"pool task that posts its result",
     [](const testsupport::TempFolder&) {
       auto done = std::make_shared<bool>(false);
       engine::WorkerPool::Shared().Submit([done] {
         std::this_thread::sleep_for(std::chrono::milliseconds(30));  // a slow disk
         engine::MainThread::Post([done] { *done = true; });
       });
       return std::function<bool()>([done] { return *done; });
     }},
    {"file read of a web request",
     [](const testsupport::TempFolder& folder) {
       testsupport::TempFolder::Write(folder.File("big.bin"), std::string(size_t{8} << 20, 'x'));
       auto request = engine::WebRequest::Get("file://" + folder.File("big.bin"));
       request->Send();
       return std::function<bool()>(
           [request] { return request->isDone() && request->data().size() == (size_t{8} << 20); });
     }},
};

}  // namespace

TEST_F(LockstepTest, SlowBackgroundWorkIsHandedOverInTheFrameThatAskedForIt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::TempFolder folder;
    auto handedOver = c.start(folder);
    Step();
    EXPECT_TRUE(handedOver());
    EXPECT_EQ(engine::BackgroundWork::InFlight(), 0);
  }
}

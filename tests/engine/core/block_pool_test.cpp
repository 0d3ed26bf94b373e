// The block pool: routines started and ended in play take their frames and book-keeping from
// it, and functions with large captures their storage, so that once one of a kind has run the
// next allocates nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "engine/core/BlockPool.h"

using engine::BlockPool;
using engine::Routine;
using engine::SceneObject;

namespace {

class Host : public engine::Component {};

Routine Frames(int& ends) {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  ++ends;
}

Routine Scaled(int& ends) {
  co_await engine::WaitSeconds{0.1f};
  ++ends;
}

Routine EndOfFrame(int& ends) {
  co_await engine::EndOfFrame{};
  ++ends;
}

Routine Condition(int& ends) {
  int tests = 0;
  engine::WaitUntil third{[&tests] { return ++tests >= 3; }};
  co_await third;
  ++ends;
}

Routine Parent(int& ends) {
  co_await Frames(ends);
  ++ends;
}

Routine Forever(int& ends) {
  ++ends;
  for (;;) co_await engine::NextFrame{};
}

class RoutinePool : public testsupport::EngineTest {
 protected:
  SceneObject* object = SceneObject::Create("host");
  Host* host = object->AddComponent<Host>();
};

}  // namespace

TEST_F(RoutinePool, ARoutineStartedAndEndedInPlayAllocatesNothingOnceItsKindHasRun) {
  enum class End { Completes, Stopped, ObjectSwitchedOff };
  struct Case {
    const char* name;
    Routine (*body)(int&);
    End end;
    int ends;  // counted by the body when it has run its course
  };
  const Case cases[] = {
      {"next frames", Frames, End::Completes, 1},
      {"scaled seconds", Scaled, End::Completes, 1},
      {"end of frame", EndOfFrame, End::Completes, 1},
      {"condition", Condition, End::Completes, 1},
      {"awaiting a child", Parent, End::Completes, 2},
      {"stopped", Forever, End::Stopped, 1},
      {"object switched off", Forever, End::ObjectSwitchedOff, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto once = [&](int& ends) {
      engine::RoutineHandle h = host->StartRoutine(c.body(ends));
      if (c.end == End::Stopped) h.Stop();
      if (c.end == End::ObjectSwitchedOff) object->SetActive(false);
      Step(6);
      object->SetActive(true);
      Step();
      return h.IsRunning();
    };
    int warmUp = 0;
    once(warmUp);  // the first of its kind fills the pool
    int ends = 0;
    bool running = true;
    long allocations = 0;
    {
      testsupport::AllocationCounter counter;
      running = once(ends);
      allocations = counter.count();
    }
    EXPECT_EQ(ends, c.ends);
    EXPECT_FALSE(running);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(engine().runningRoutineCount(), 0u);
  }
}

TEST(BlockPool, AFreedBlockServesTheNextRequestOfItsSizeStepAndLargeOnesBypassIt) {
  const std::size_t step = BlockPool::kStep;
  void* a = BlockPool::Allocate(step + 10);
  const std::size_t waiting = BlockPool::FreeCount(step + 1);
  BlockPool::Free(a, step + 10);
  EXPECT_EQ(BlockPool::FreeCount(2 * step), waiting + 1);

  long allocations = 0;
  void* same = nullptr;
  void* other = nullptr;
  {
    testsupport::AllocationCounter counter;
    same = BlockPool::Allocate(2 * step);  // the same step: the block just freed
    allocations = counter.count();
  }
  EXPECT_EQ(same, a);
  EXPECT_EQ(allocations, 0);
  other = BlockPool::Allocate(step);  // a smaller step has its own list
  EXPECT_NE(other, a);
  BlockPool::Free(other, step);
  BlockPool::Free(same, 2 * step);

  // Blocks are aligned as the heap's, whatever the step.
  for (std::size_t size : {std::size_t{1}, step, 3 * step + 1, BlockPool::kLargest}) {
    void* p = BlockPool::Allocate(size);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
    BlockPool::Free(p, size);
  }

  const std::size_t large = BlockPool::kLargest + 1;
  void* big = BlockPool::Allocate(large);
  BlockPool::Free(big, large);
  EXPECT_EQ(BlockPool::FreeCount(large), 0u) << "a large block goes back to the heap";
}

TEST(BlockPool, AFunctionHoldingAPooledCallableKeepsItsCapturesInAPoolBlock) {
  auto counted = std::make_shared<int>(0);
  const std::array<int64_t, 6> wide{1, 2, 3, 4, 5, 6};  // far beyond the function's own room
  auto plain = [counted, wide] { *counted += static_cast<int>(wide[5]); };
  auto made = [&](auto body, long& allocations) {
    testsupport::AllocationCounter counter;
    std::function<void()> f = body;
    std::function<void()> copy = f;
    std::function<void()> moved = std::move(f);
    copy();
    moved();
    allocations = counter.count();
  };
  long plainAllocations = 0;
  made(plain, plainAllocations);
  EXPECT_GT(plainAllocations, 0) << "a plain lambda this large lives on the heap";

  long warm = 0;
  made(engine::Pooled{plain}, warm);  // fills the pool with the blocks it needs
  long allocations = 0;
  made(engine::Pooled{plain}, allocations);
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(*counted, 6 * 6) << "every call reached the lambda";
}

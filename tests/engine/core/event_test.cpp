// Events with listeners: order, changes made while one runs, an event destroyed by its listener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Event.h"

using Clicked = engine::Event<int>;

TEST(Event, ChangesMadeWhileItRunsTakeEffectFromTheNextInvoke) {
  // The first pass shows both rules at once: the listener removed by the first one still gets its
  // call, and the one added does not. The two left afterwards are the first and the added one. The
  // second pass removes the same id again, which changes nothing, and adds another listener, so
  // the count is 3.
  Clicked event;
  std::vector<std::string> log;
  int later = -1;
  event.AddListener([&](int v) {
    log.push_back("first " + std::to_string(v));
    event.RemoveListener(later);
    event.AddListener([&](int w) { log.push_back("added " + std::to_string(w)); });
  });
  // The first listener captured this variable by reference, so by the time of the invoke it reads
  // the real id and not -1.
  later = event.AddListener([&](int v) { log.push_back("later " + std::to_string(v)); });
  event.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first 1", "later 1"}));
  EXPECT_EQ(event.listenerCount(), 2);
  log.clear();
  event.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first 2", "added 2"}));  // the one added now waits
  EXPECT_EQ(event.listenerCount(), 3);
}

TEST(Event, AListenerMayDestroyTheEventAndTheRestOfThePassStillRuns) {
  auto event = std::make_unique<Clicked>();
  std::vector<int> seen;
  const std::string text(100, 'x');  // a listener too big to sit inside its action
  event->AddListener([&](int v) {
    seen.push_back(v);
    event.reset();
  });
  // Its captured text must outlive the reset made by the listener before it: 1 + 100 characters
  // gives 101.
  event->AddListener([&seen, text](int v) { seen.push_back(v + static_cast<int>(text.size())); });
  event->Invoke(1);
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(seen, (std::vector<int>{1, 101}));
}

TEST(Event, ACopyHasListenersOfItsOwn) {
  Clicked original;
  int calls = 0;
  const int id = original.AddListener([&](int) { ++calls; });
  Clicked copy = original;
  // The id given out by the original also names the listener in the copy, and removing it there
  // leaves the original's in place.
  copy.RemoveListener(id);
  original.Invoke(0);
  copy.Invoke(0);
  EXPECT_EQ(calls, 1);
}

TEST(Event, InvokingAFewListenersAllocatesNothing) {
  Clicked event;
  int sum = 0;
  for (int i = 0; i < 3; ++i) event.AddListener([&sum](int v) { sum += v; });
  long allocations = 0;
  {
    // Counts in a scope of its own, so that neither adding the listeners nor the checks below are
    // included.
    testsupport::AllocationCounter counter;
    event.Invoke(2);
    allocations = counter.count();
  }
  EXPECT_EQ(sum, 6);
  EXPECT_EQ(allocations, 0);
}

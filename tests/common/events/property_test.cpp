// The observable property: every assignment notifies, ids keep growing, nested assignments,
// and listeners changed during a notification.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/events/Property.h"

namespace {

// Exercises an observable value: assigning stores the new value first, then calls the listeners in
// the order they registered. The tests rely on that order to show what a nested assignment, a
// throwing listener or a changed listener list does to the rest of the notification. Each test
// uses a property of its own, so ids start again from 0.
TEST(Property, StartsAtTheDefaultAndNotifiesEveryAssignmentEvenOfAnEqualValue) {
  Property<int> p;
  EXPECT_EQ(p.Value(), 0);
  std::vector<int> seen;
  p.OnChange([&](int v) { seen.push_back(v); });
  EXPECT_TRUE(seen.empty());  // registering does not call
  p.SetValue(3);
  p.SetValue(3);
  EXPECT_EQ(seen, (std::vector<int>{3, 3}));
  EXPECT_EQ(p.Value(), 3);

  Property<std::string> text;
  EXPECT_EQ(text.Value(), "");
}

TEST(Property, RemovedListenersAreNotCalledAndIdsKeepGrowing) {
  Property<int> p;
  std::vector<std::string> seen;
  auto first = p.OnChange([&](int) { seen.push_back("first"); });
  auto second = p.OnChange([&](int) { seen.push_back("second"); });
  EXPECT_EQ(first->Id, 0);
  EXPECT_EQ(second->Id, 1);
  // Removal works by id or by handle; an unknown id and a null handle are ignored.
  p.RemoveListener(0);
  p.RemoveListener(42);
  p.RemoveListener(std::shared_ptr<PropertyListener<int>>());
  auto third = p.OnChange([&](int) { seen.push_back("third"); });
  // The id freed by the first listener is not handed out again.
  EXPECT_EQ(third->Id, 2);
  p.SetValue(1);
  p.RemoveListener(second);
  p.SetValue(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"second", "third", "third"}));
}

TEST(Property, AListenerThatAssignsAgainHandsTheNewerValueToTheRest) {
  Property<int> p;
  std::vector<std::string> seen;
  p.OnChange([&](int v) {
    seen.push_back("a" + std::to_string(v));
    if (v == 1) p.SetValue(2);
  });
  p.OnChange([&](int v) { seen.push_back("b" + std::to_string(v)); });
  p.SetValue(1);
  // SetValue(1) calls a with 1, whose nested SetValue(2) runs a and b with 2. Back in the outer
  // pass, b reads the current value, so it gets 2 again and never sees 1.
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "b2", "b2"}));
}

TEST(Property, AFailingListenerEndsTheNotificationAndTheValueStays) {
  Property<int> p;
  int later = 0;
  p.OnChange([](int) { throw std::runtime_error("listener failed"); });
  p.OnChange([&](int) { ++later; });
  EXPECT_THROW(p.SetValue(5), std::runtime_error);
  EXPECT_EQ(p.Value(), 5);
  EXPECT_EQ(later, 0);
}

TEST(Property, ChangingListenersDuringANotificationFailsAsItMovesOn) {
  struct Case {
    const char* name;
    bool remove;
  };
  for (const Case c : {Case{"register", false}, Case{"remove itself", true}}) {
    SCOPED_TRACE(c.name);
    Property<int> p;
    int later = 0;
    // Captured by reference, because the handle exists only once OnChange has returned.
    std::shared_ptr<PropertyListener<int>> self;
    self = p.OnChange([&](int) {
      if (c.remove) {
        p.RemoveListener(self);
      } else {
        p.OnChange([](int) {});
      }
    });
    p.OnChange([&](int) { ++later; });
    // The callback itself completes; the error comes when the loop steps to the next listener,
    // which is therefore not called.
    EXPECT_THROW(p.SetValue(1), std::logic_error);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(p.Value(), 1);
  }
}

}  // namespace

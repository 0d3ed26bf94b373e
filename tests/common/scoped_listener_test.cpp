// The scope that owns one subscription: every way a scope ends removes its listener exactly once,
// and a listener the notifier has already let go of is never removed again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/events/EventNotifier.h"
#include "common/events/ScopedListener.h"

namespace {

class ScopedListenerTest : public ::testing::Test {
 protected:
  EventNotifier notifier;
  int calls = 0;
  int removals = 0;

  // A listener on "k" that counts its calls, in a scope whose removals are counted.
  ScopedListener Listen() {
    return ScopedListener(notifier.Listen("k", [this] { ++calls; }), [this](const std::shared_ptr<EventListener>& l) {
      ++removals;
      notifier.Remove(l);
    });
  }
  // Whether a notification still reaches the listener.
  bool StillListening() {
    const int before = calls;
    notifier.Notify("k");
    return calls > before;
  }
};

TEST_F(ScopedListenerTest, EveryWayAScopeEndsRemovesItsListenerOnce) {
  struct Case {
    const char* name;
    std::function<void(std::optional<ScopedListener>& scope)> end;
  };
  const std::vector<Case> cases = {
      {"leaving the scope", [](auto& scope) { scope.reset(); }},
      {"Reset, then leaving the scope",
       [](auto& scope) {
         scope->Reset();
         scope->Reset();
         scope.reset();
       }},
      {"moved into another scope that ends",
       [](auto& scope) {
         ScopedListener other(std::move(*scope));
         scope.reset();  // the moved-from one owns nothing
       }},
      {"move-assigned into another scope that ends",
       [](auto& scope) {
         ScopedListener other;
         other = std::move(*scope);
         scope.reset();
       }},
      {"assigned another listener", [](auto& scope) { *scope = ScopedListener(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    removals = 0;
    std::optional<ScopedListener> scope = Listen();
    ASSERT_TRUE(StillListening());
    c.end(scope);
    EXPECT_EQ(removals, 1);
    EXPECT_FALSE(StillListening());
    scope.reset();
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(notifier.ListenerCount(), 0u);
  }
}

TEST_F(ScopedListenerTest, AMovedListenerKeepsListeningUntilItsNewScopeEnds) {
  ScopedListener outer;
  {
    ScopedListener inner = Listen();
    outer = std::move(inner);
    EXPECT_FALSE(inner);
    EXPECT_TRUE(outer);
  }
  EXPECT_EQ(removals, 0);
  EXPECT_TRUE(StillListening());
  auto& self = outer;
  outer = std::move(self);  // moving onto itself keeps it
  EXPECT_TRUE(StillListening());
  EXPECT_EQ(removals, 0);
}

TEST_F(ScopedListenerTest, AssigningAnotherListenerRemovesTheOneHeldBefore) {
  ScopedListener scope = Listen();
  int secondCalls = 0;
  scope = ScopedListener(notifier.Listen("k", [&] { ++secondCalls; }), notifier);
  EXPECT_EQ(removals, 1);
  notifier.Notify("k");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(secondCalls, 1);
  scope.Reset();
  EXPECT_EQ(notifier.ListenerCount(), 0u);
}

TEST_F(ScopedListenerTest, AListenerTheNotifierAlreadyLetGoOfIsNotRemovedAgain) {
  const std::vector<std::pair<const char*, std::function<void(ScopedListener&)>>> goneBy = {
      {"Remove(listener)", [this](ScopedListener& s) { notifier.Remove(s.Get()); }},
      {"Remove(key)", [this](ScopedListener&) { notifier.Remove("k"); }},
      {"Clear", [this](ScopedListener&) { notifier.Clear(); }},
      {"its one notification",
       [this](ScopedListener& s) {
         s.Get()->IsOnce = true;
         notifier.Notify("k");
       }},
  };
  for (const auto& [name, letGo] : goneBy) {
    SCOPED_TRACE(name);
    removals = 0;
    {
      ScopedListener scope = Listen();
      letGo(scope);
      EXPECT_FALSE(scope);
      EXPECT_EQ(scope.Get(), nullptr);
    }
    EXPECT_EQ(removals, 0);
  }
}

// The start-up pattern: the listener's own callback holds the scope and ends it on the first
// call, while a later completion only looks it up.
TEST_F(ScopedListenerTest, AScopeHeldByItsOwnCallbackCanEndItThere) {
  auto scope = std::make_shared<ScopedListener>();
  const std::weak_ptr<ScopedListener> lookup = scope;
  auto listener = notifier.Listen("k", [this, scope] {
    ++calls;
    scope->Reset();
  });
  *scope = ScopedListener(listener, notifier);
  listener.reset();
  scope.reset();  // from here on the notifier owns it all
  ASSERT_FALSE(lookup.expired());

  notifier.Notify("k");
  notifier.Notify("k");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(lookup.expired()) << "the scope goes with the listener's callback";
  EXPECT_EQ(notifier.ListenerCount(), 0u);
}

}  // namespace

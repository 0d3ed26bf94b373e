// The three kinds of event notifier: the same rules told once as typed tests, then what tells
// the kinds apart (their own id counters, ContainEvent on the global kind only).
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/events/Common/EventNotifierOf.h"
#include "common/events/DataServiceInternal/EventNotifierOf.h"
#include "common/events/EventNotifierOf.h"

namespace {

// Adapters over the listener members, which are fields in the global kind and accessors in the other two.
struct GlobalKind {
  using Notifier = ::EventNotifier;
  using Listener = ::EventListener;
  // An alias template, so a test can choose the type argument itself through TypeParam.
  template <class T>
  using Of = ::EventNotifierOf<T>;
  // Read by if constexpr in ExpectContains, so it must be a compile-time constant.
  static constexpr bool kHasContainEvent = true;
  static void SetPause(Listener& l, bool p) { l.Pause = p; }
  static void SetOnce(Listener& l) { l.IsOnce = true; }
  static void ClearOnNotify(Listener& l) { l.OnNotify = nullptr; }
};

// Offers the same names as GlobalKind, so one test body compiles against either; a helper added to
// one adapter is needed in the others too.
struct CommonKind {
  using Notifier = Common::EventNotifier;
  using Listener = Common::EventListener;
  template <class T>
  using Of = Common::EventNotifierOf<T>;
  static constexpr bool kHasContainEvent = false;
  static void SetPause(Listener& l, bool p) { l.SetPause(p); }
  static void SetOnce(Listener& l) { l.SetIsOnce(true); }
  static void ClearOnNotify(Listener& l) { l.SetOnNotify(nullptr); }
};

struct DataServiceInternalKind {
  using Notifier = DataServiceInternal::EventNotifier;
  using Listener = DataServiceInternal::EventListener;
  template <class T>
  using Of = DataServiceInternal::EventNotifierOf<T>;
  static constexpr bool kHasContainEvent = false;
  static void SetPause(Listener& l, bool p) { l.SetPause(p); }
  static void SetOnce(Listener& l) { l.SetIsOnce(true); }
  static void ClearOnNotify(Listener& l) { l.SetOnNotify(nullptr); }
};

// GoogleTest builds a new fixture for each test, so the notifier and the call log start empty. The
// id counters do not: they live on across tests, which is why no test here expects an exact id.
template <class Kind>
class EventNotifierTest : public ::testing::Test {
 protected:
  typename Kind::Notifier notifier;
  std::vector<std::string> calls;

  // Makes a callback that logs its name. It captures the fixture by pointer, so it must not be
  // called after the test has ended.
  std::function<void()> Call(std::string name) {
    return [this, name] { calls.push_back(name); };
  }
  // Whether the key is still in the table, where the kind can tell.
  void ExpectContains(const std::string& key, bool expected) {
    // The branch is discarded for kinds without ContainEvent, which would otherwise fail to
    // compile; for them the check passes without testing anything.
    if constexpr (Kind::kHasContainEvent) {
      EXPECT_EQ(notifier.ContainEvent(key), expected) << key;
    }
  }
};

using Kinds = ::testing::Types<GlobalKind, CommonKind, DataServiceInternalKind>;
TYPED_TEST_SUITE(EventNotifierTest, Kinds);

TYPED_TEST(EventNotifierTest, NotifyingAKeyWithoutListenersDoesNothingAndAddsNoKey) {
  this->notifier.Notify("nobody");
  this->notifier.Notify("nobody", std::any(3));
  this->ExpectContains("nobody", false);
}

TYPED_TEST(EventNotifierTest, ListenersOfAKeyGetItsDataInTheOrderTheyWereAdded) {
  auto& n = this->notifier;
  std::vector<int> seen;
  // The notifier's type depends on TypeParam, so the template keyword is needed before an explicit
  // type argument.
  n.template Listen<int>("score", [&](int v) { seen.push_back(v); });
  n.Listen("score", [&] { seen.push_back(-1); });
  n.template Listen<int>("score", [&](int v) { seen.push_back(v * 10); });
  n.template Listen<int>("Score", [&](int) { seen.push_back(99); });  // keys are case-sensitive
  // One value reaches all three listeners of "score": the first logs 4, the untyped one ignores it
  // and logs -1, the last logs 4 * 10 = 40.
  n.Notify("score", std::any(4));
  EXPECT_EQ(seen, (std::vector<int>{4, -1, 40}));
  this->ExpectContains("score", true);
}

TYPED_TEST(EventNotifierTest, TypedListenersGetAnEmptyValueForNoData) {
  auto& n = this->notifier;
  int number = -1;
  std::string text = "unset";
  n.template Listen<int>("k", [&](int v) { number = v; });
  n.template Listen<std::string>("k", [&](const std::string& v) { text = v; });
  // No std::any is passed, so typed listeners receive a value-initialised argument, 0 or an empty
  // string, rather than a failed cast.
  n.Notify("k");
  EXPECT_EQ(number, 0);
  EXPECT_EQ(text, "");
}

TYPED_TEST(EventNotifierTest, AOnceListenerIsCalledByOneNotificationOnly) {
  auto& n = this->notifier;
  n.ListenOnce("k", this->Call("once"));
  n.template ListenOnce<int>("k", [&](int v) { this->calls.push_back("typed once " + std::to_string(v)); });
  n.Notify("k", std::any(1));
  n.Notify("k", std::any(2));
  EXPECT_EQ(this->calls, (std::vector<std::string>{"once", "typed once 1"}));
  // Removing the last listener removes its key as well.
  this->ExpectContains("k", false);
}

TYPED_TEST(EventNotifierTest, APausedOnceListenerSurvivesUntilANotificationFindsItUnpaused) {
  auto& n = this->notifier;
  auto listener = n.Listen("k", this->Call("once"));
  // The flags are changed through the handle after registration, and Notify must honour their
  // values at the time it runs.
  TypeParam::SetOnce(*listener);
  TypeParam::SetPause(*listener, true);
  n.Notify("k");
  n.Notify("k");
  // A paused listener is neither called nor used up, so its key stays in the table through both
  // notifications.
  EXPECT_TRUE(this->calls.empty());
  this->ExpectContains("k", true);
  TypeParam::SetPause(*listener, false);
  n.Notify("k");
  n.Notify("k");
  EXPECT_EQ(this->calls, (std::vector<std::string>{"once"}));
  this->ExpectContains("k", false);
}

TYPED_TEST(EventNotifierTest, AListenerWithoutCallbackIsNotCalledButStillGoesIfOnce) {
  auto& n = this->notifier;
  auto silent = n.Listen("k", this->Call("silent"));
  TypeParam::ClearOnNotify(*silent);
  auto once = n.Listen("once", this->Call("once"));
  // Clearing the callback does not unregister the listener: "k" keeps its key, while "once" loses
  // it because removal depends on the once flag and not on a call having happened.
  TypeParam::ClearOnNotify(*once);
  TypeParam::SetOnce(*once);
  n.Notify("k");
  n.Notify("once");
  EXPECT_TRUE(this->calls.empty());
  this->ExpectContains("k", true);
  this->ExpectContains("once", false);
}

TYPED_TEST(EventNotifierTest, CallbacksComeFromASnapshotTakenBeforeTheFirstRuns) {
  auto& n = this->notifier;
  // Declared before the first callback, which captures it by reference and reads it only when
  // Notify runs, by which time it has been assigned.
  std::shared_ptr<typename TypeParam::Listener> second;
  n.Listen("k", [&] {
    this->calls.push_back("first");
    n.Listen("k", this->Call("added"));  // not called by this notification
    n.Remove(second);                    // still called by this one
  });
  second = n.Listen("k", this->Call("second"));
  n.Notify("k");
  EXPECT_EQ(this->calls, (std::vector<std::string>{"first", "second"}));
  this->calls.clear();
  n.Notify("k");
  // The second pass sees the table as the first left it: "second" is gone and one "added" is
  // present. This pass registers another "added", which again has to wait for the next
  // notification.
  EXPECT_EQ(this->calls, (std::vector<std::string>{"first", "added"}));
}

TYPED_TEST(EventNotifierTest, ANestedNotificationSeesOnceListenersAlreadyGone) {
  auto& n = this->notifier;
  int depth = 0;
  // Once-listeners leave the table before the callbacks run. The outer call logs "once", the
  // nested one finds only "always", then the outer one finishes with its own "always". Removal
  // after the calls would log "once" twice.
  n.ListenOnce("k", [&] {
    this->calls.push_back("once");
    if (depth++ == 0) n.Notify("k");
  });
  n.Listen("k", this->Call("always"));
  n.Notify("k");
  EXPECT_EQ(this->calls, (std::vector<std::string>{"once", "always", "always"}));
}

TYPED_TEST(EventNotifierTest, RemovingListenersAndKeys) {
  auto& n = this->notifier;
  auto a = n.Listen("k", this->Call("a"));
  auto b = n.Listen("k", this->Call("b"));
  n.Listen("other", this->Call("other"));
  // A null handle is accepted and removes nothing.
  n.Remove(std::shared_ptr<typename TypeParam::Listener>());
  n.Remove(a);
  n.Remove(a);  // already removed: nothing
  n.Notify("k");
  EXPECT_EQ(this->calls, (std::vector<std::string>{"b"}));
  n.Remove(b);
  this->ExpectContains("k", false);
  n.Remove("other");
  n.Remove("never there");
  n.Notify("other");
  // Still the single "b" from before: neither the removed key nor the unknown one led to a call.
  EXPECT_EQ(this->calls.size(), 1u);

  n.Listen("x", this->Call("x"));
  n.ListenOnce("y", this->Call("y"));
  n.Clear();
  n.Notify("x");
  n.Notify("y");
  EXPECT_EQ(this->calls.size(), 1u);
  this->ExpectContains("x", false);
}

TYPED_TEST(EventNotifierTest, AFailingCallbackEndsTheNotificationAfterTheTableChanged) {
  auto& n = this->notifier;
  n.ListenOnce("k", this->Call("once"));
  n.template Listen<int>("k", [](int) {});
  n.Listen("k", this->Call("after"));
  // The string cannot be cast to the int that the second listener wants. The exception leaves
  // Notify, so "after" is skipped, though "once" has already run.
  EXPECT_THROW(n.Notify("k", std::any(std::string("not an int"))), std::bad_any_cast);
  EXPECT_EQ(this->calls, (std::vector<std::string>{"once"}));
  this->calls.clear();
  // With a matching type the typed listener passes silently and "after" is reached, so the failure
  // did not damage the remaining registrations.
  n.Notify("k", std::any(1));
  EXPECT_EQ(this->calls, (std::vector<std::string>{"after"}));  // the once-listener is gone

  n.Listen("boom", [] { throw std::runtime_error("boom"); });
  EXPECT_THROW(n.Notify("boom"), std::runtime_error);
}

TYPED_TEST(EventNotifierTest, IdsNeverRepeatAcrossNotifiersOfOneKind) {
  typename TypeParam::Notifier other;
  // A null callback is accepted, as only the ids matter here. Registering in turn on two notifiers
  // shows that they draw from one counter, which starts no lower than 1.
  auto a = this->notifier.Listen("k", nullptr);
  auto b = other.Listen("k", nullptr);
  auto c = this->notifier.Listen("k", nullptr);
  EXPECT_LT(a->Id(), b->Id());
  EXPECT_LT(b->Id(), c->Id());
  EXPECT_GE(a->Id(), 1);
}

TYPED_TEST(EventNotifierTest, ProcessWideInstancesAreOnePerTypeArgument) {
  // Local types give instances that no other test shares, so leftover listeners cannot disturb the
  // count.
  struct A {};
  struct B {};
  auto& a = TypeParam::template Of<A>::Instance();
  EXPECT_EQ(&a, &TypeParam::template Of<A>::Instance());
  // The two instances have different types, so their addresses are compared as void pointers.
  EXPECT_NE(static_cast<void*>(&a), static_cast<void*>(&TypeParam::template Of<B>::Instance()));
  int calls = 0;
  a.Listen("k", [&] { ++calls; });
  TypeParam::template Of<B>::Instance().Notify("k");
  a.Notify("k");
  EXPECT_EQ(calls, 1);
  // The instance outlives this test while the listener refers to the local counter, so it has to
  // be removed before returning.
  a.Clear();
}

TEST(EventNotifierKinds, EachKindCountsItsOwnIds) {
  Common::EventNotifier common;
  DataServiceInternal::EventNotifier internal;
  EventNotifier global;
  // Earlier tests may have advanced the counters, so the check is relative to a first id taken
  // here.
  const int64_t commonBefore = common.Listen("k", nullptr)->Id();
  const int64_t internalBefore = internal.Listen("k", nullptr)->Id();
  // With a shared counter, these five registrations would push the next common id well past
  // commonBefore + 1.
  for (int i = 0; i < 5; ++i) global.Listen("k", nullptr);
  EXPECT_EQ(common.Listen("k", nullptr)->Id(), commonBefore + 1);
  EXPECT_EQ(internal.Listen("k", nullptr)->Id(), internalBefore + 1);
}

}  // namespace

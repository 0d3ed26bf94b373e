// The event notifier design behind the kinds of namespaces Common and DataServiceInternal.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "common/events/ListenerTable.h"
#include "common/events/NotifyCallbacks.h"

// Each kind instantiates these templates with its own tag type, so it has its own classes, its
// own listener id counter and its own process-wide instances; listeners of one kind never reach
// a notifier of another. (The global kind, with ContainEvent and field-style listeners, lives in
// EventNotifier.h.)

// Shared between the notifier and whoever received it from Listen. Ids come from this kind's
// own counter, starting at 1 and never reset.
template <class Kind>
class BasicEventListener {
 public:
  using Callback = std::function<void(const std::any& data)>;

  BasicEventListener() : id(++counter) {}
  BasicEventListener(const BasicEventListener&) = delete;
  BasicEventListener& operator=(const BasicEventListener&) = delete;

  int64_t Id() const { return id; }
  const std::string& EventType() const { return eventType; }
  void SetEventType(std::string value) { eventType = std::move(value); }
  // Removed by the first notification that reaches it.
  bool IsOnce() const { return isOnce; }
  void SetIsOnce(bool value) { isOnce = value; }
  // While true, notifications pass over it: neither called nor removed.
  bool Pause() const { return pause; }
  void SetPause(bool value) { pause = value; }
  // May be empty: then never called, though a once-listener still goes.
  const Callback& OnNotify() const { return onNotify; }
  void SetOnNotify(Callback value) { onNotify = std::move(value); }

 private:
  static inline int64_t counter = 0;
  int64_t id;
  std::string eventType;
  bool isOnce = false;
  bool pause = false;
  Callback onNotify;
};

// What the shared table reads of this kind's listeners.
template <class Kind>
struct ListenerAccess<BasicEventListener<Kind>> {
  using L = BasicEventListener<Kind>;
  static int64_t Id(const L& l) { return l.Id(); }
  static const std::string& Key(const L& l) { return l.EventType(); }
  static bool Paused(const L& l) { return l.Pause(); }
  static bool Once(const L& l) { return l.IsOnce(); }
  static const typename L::Callback& Callback(const L& l) { return l.OnNotify(); }
};

// Data is any value or none. A typed listener of T receives an empty T for no data and fails
// with std::bad_any_cast for data of another type than exactly T; a failing callback ends the
// notification and reaches the caller of Notify. One thread only.
template <class Kind>
class BasicIEventNotifier {
 public:
  using EventListener = BasicEventListener<Kind>;
  using Callback = typename EventListener::Callback;

  virtual ~BasicIEventNotifier() = default;

  virtual std::shared_ptr<EventListener> Listen(const std::string& eventType, std::function<void()> callback) = 0;
  template <class T>
  std::shared_ptr<EventListener> Listen(const std::string& eventType, std::function<void(T)> callback) {
    return ListenData(eventType, TypedNotifyCallback<T>(std::move(callback)), false);
  }
  // Once-listeners are not handed out: they go by their one notification, Remove(key) or Clear.
  virtual void ListenOnce(const std::string& eventType, std::function<void()> callback) = 0;
  template <class T>
  void ListenOnce(const std::string& eventType, std::function<void(T)> callback) {
    ListenData(eventType, TypedNotifyCallback<T>(std::move(callback)), true);
  }
  virtual void Notify(const std::string& eventType) = 0;
  // Every table change is made before the first callback runs, and the callbacks come from a
  // snapshot: listeners added meanwhile are not called, listeners removed meanwhile still are.
  virtual void Notify(const std::string& eventType, const std::any& data) = 0;
  virtual void Remove(const std::string& eventType) = 0;
  virtual void Remove(const std::shared_ptr<EventListener>& listener) = 0;
  virtual void Clear() = 0;

 protected:
  virtual std::shared_ptr<EventListener> ListenData(const std::string& eventType, Callback onNotify, bool once) = 0;
};

// Owns its table (see ListenerTable for the order of calls and what a callback may do).
template <class Kind>
class BasicEventNotifier : public BasicIEventNotifier<Kind> {
  using Base = BasicIEventNotifier<Kind>;

 public:
  using EventListener = BasicEventListener<Kind>;
  using Callback = typename EventListener::Callback;

  BasicEventNotifier() = default;
  BasicEventNotifier(const BasicEventNotifier&) = delete;
  BasicEventNotifier& operator=(const BasicEventNotifier&) = delete;

  using Base::Listen;
  using Base::ListenOnce;
  std::shared_ptr<EventListener> Listen(const std::string& eventType, std::function<void()> callback) override {
    return ListenData(eventType, DatalessNotifyCallback(std::move(callback)), false);
  }
  void ListenOnce(const std::string& eventType, std::function<void()> callback) override {
    ListenData(eventType, DatalessNotifyCallback(std::move(callback)), true);
  }
  void Notify(const std::string& eventType) override { Notify(eventType, std::any{}); }
  void Notify(const std::string& eventType, const std::any& data) override { table.Notify(eventType, data); }
  void Remove(const std::string& eventType) override { table.Remove(eventType); }
  void Remove(const std::shared_ptr<EventListener>& listener) override { table.Remove(listener); }
  void Clear() override { table.Clear(); }

 protected:
  std::shared_ptr<EventListener> ListenData(const std::string& eventType, Callback onNotify, bool once) override {
    auto listener = std::make_shared<EventListener>();
    listener->SetEventType(eventType);
    listener->SetIsOnce(once);
    listener->SetOnNotify(std::move(onNotify));
    table.Add(listener);
    return listener;
  }

 private:
  ListenerTable<EventListener> table;
};

// Process-wide instances, one per type argument T (T only tells them apart). Made on first use
// and kept for the life of the process.
template <class Kind, class T>
class BasicEventNotifierOf : public BasicEventNotifier<Kind> {
 public:
  static BasicIEventNotifier<Kind>& Instance() {
    if (!instance) instance = std::make_unique<BasicEventNotifierOf>();
    return *instance;
  }

 private:
  static inline std::unique_ptr<BasicIEventNotifier<Kind>> instance;
};

// The keyed publish-and-subscribe table of the global kind, which the data service announces through.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "common/events/NotifyCallbacks.h"

#include "common/events/EventListener.h"

// Data is any value or none. A typed listener of T receives an empty T for no data and fails
// with std::bad_any_cast for data of another type than exactly T; a failing callback ends the
// notification and reaches the caller of Notify. One thread only.
class IEventNotifier {
 public:
  virtual ~IEventNotifier() = default;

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
  // Every table change (once-listeners removed, an emptied key dropped) is made before the first
  // callback runs, and the callbacks come from a snapshot: listeners added meanwhile are not
  // called, listeners removed meanwhile by an earlier callback still are.
  virtual void Notify(const std::string& eventType, const std::any& data) = 0;
  // True while at least one listener, paused or not, is registered under the key.
  virtual bool ContainEvent(const std::string& eventType) const = 0;
  virtual void Remove(const std::string& eventType) = 0;
  virtual void Remove(const std::shared_ptr<EventListener>& listener) = 0;
  virtual void Clear() = 0;

 protected:
  virtual std::shared_ptr<EventListener> ListenData(const std::string& eventType, EventListener::Callback onNotify,
                                                    bool once) = 0;
};

// One subscription of the data service's own event notifier (namespace DataServiceInternal).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace DataServiceInternal {

// Shared between the notifier and whoever received it from Listen. Ids come from this kind's
// own counter, starting at 1 and never reset.
class EventListener {
 public:
  using Callback = std::function<void(const std::any& data)>;

  EventListener() : id(++counter) {}
  EventListener(const EventListener&) = delete;
  EventListener& operator=(const EventListener&) = delete;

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

}  // namespace DataServiceInternal

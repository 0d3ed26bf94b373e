// One subscription of the global event notifier: its key, identity, once and pause flags.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "common/events/ListenerTable.h"

// Shared between the notifier and whoever received it from Listen. Ids come from one counter
// for every listener of this kind, starting at 1 and never reset, so they never repeat in a
// process. The notifier kinds of namespaces Common and DataServiceInternal have their own.
class EventListener {
 public:
  using Callback = std::function<void(const std::any& data)>;

  EventListener() : id_(++_counter) {}
  EventListener(const EventListener&) = delete;
  EventListener& operator=(const EventListener&) = delete;

  int64_t Id() const { return id_; }

  std::string EventType;  // the key it is registered under
  bool IsOnce = false;    // removed by the first notification that reaches it
  bool Pause = false;     // while true, notifications pass over it: neither called nor removed
  Callback OnNotify;      // may be empty: then never called, though a once-listener still goes

 private:
  static inline int64_t _counter = 0;
  int64_t id_;
};

// What the shared table reads of this kind's listeners.
template <>
struct ListenerAccess<EventListener> {
  static int64_t Id(const EventListener& l) { return l.Id(); }
  static const std::string& Key(const EventListener& l) { return l.EventType; }
  static bool Paused(const EventListener& l) { return l.Pause; }
  static bool Once(const EventListener& l) { return l.IsOnce; }
  static const EventListener::Callback& Callback(const EventListener& l) { return l.OnNotify; }
};

/*
 * Plain and typed registrations alike end in ListenData, which builds the listener and files it in
 * the table; everything else forwards to that table.
 */
#include "common/events/EventNotifier.h"

#include <utility>

std::shared_ptr<EventListener> EventNotifier::ListenData(const std::string& eventType, EventListener::Callback onNotify,
                                                         bool once) {
  auto listener = std::make_shared<EventListener>();
  listener->EventType = eventType;
  listener->IsOnce = once;
  listener->OnNotify = std::move(onNotify);
  // Add files the listener under the EventType it carries at this moment, so the key must be set
  // before; changing it later would make removal by listener search the wrong key.
  _table.Add(listener);
  return listener;
}

std::shared_ptr<EventListener> EventNotifier::Listen(const std::string& eventType, std::function<void()> callback) {
  return ListenData(eventType, DatalessNotifyCallback(std::move(callback)), false);
}

void EventNotifier::ListenOnce(const std::string& eventType, std::function<void()> callback) {
  // The returned pointer is dropped; the table's own reference keeps the listener alive.
  ListenData(eventType, DatalessNotifyCallback(std::move(callback)), true);
}

// The empty any marks "no data": a typed listener of int is then called with 0.
void EventNotifier::Notify(const std::string& eventType) { Notify(eventType, std::any{}); }

void EventNotifier::Notify(const std::string& eventType, const std::any& data) { _table.Notify(eventType, data); }

bool EventNotifier::ContainEvent(const std::string& eventType) const { return _table.Contains(eventType); }

void EventNotifier::Remove(const std::string& eventType) { _table.Remove(eventType); }

void EventNotifier::Remove(const std::shared_ptr<EventListener>& listener) { _table.Remove(listener); }

void EventNotifier::Clear() { _table.Clear(); }

size_t EventNotifier::ListenerCount() const { return _table.Count(); }

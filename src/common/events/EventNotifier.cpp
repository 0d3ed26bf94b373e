/*
 * Keeps listeners in a two-level table and delivers notifications to them. Each way of listening
 * wraps its callback to take std::any and ends in ListenData, which fills in the listener and
 * files it through AddListener. Notify works in two passes, first settling the table and then
 * calling the copied callbacks.
 */
#include "common/events/EventNotifier.h"

#include <utility>
#include <vector>

std::shared_ptr<EventListener> EventNotifier::ListenData(const std::string& eventType,
                                                         EventListener::Callback onNotify, bool once) {
  auto listener = std::make_shared<EventListener>();
  listener->EventType = eventType;
  listener->IsOnce = once;
  listener->OnNotify = std::move(onNotify);
  AddListener(eventType, listener);
  return listener;
}

std::shared_ptr<EventListener> EventNotifier::Listen(const std::string& eventType, std::function<void()> callback) {
  return ListenData(eventType, DatalessNotifyCallback(std::move(callback)), false);
}

void EventNotifier::ListenOnce(const std::string& eventType, std::function<void()> callback) {
  ListenData(eventType, DatalessNotifyCallback(std::move(callback)), true);
}

void EventNotifier::AddListener(const std::string& eventType, std::shared_ptr<EventListener> listener) {
  const int64_t id = listener->Id();
  // Indexing creates the key's inner map on first use; ids grow, so map order is creation order.
  _dict[eventType].emplace(id, std::move(listener));
}

void EventNotifier::Notify(const std::string& eventType) { Notify(eventType, std::any{}); }

void EventNotifier::Notify(const std::string& eventType, const std::any& data) {
  auto it = _dict.find(eventType);
  if (it == _dict.end() || it->second.empty()) return;
  std::vector<EventListener::Callback> callbacks;
  std::vector<int64_t> removals;
  // With listener 1 paused, 2 once and 3 plain, the callbacks of 2 and 3 are copied and only 2 is
  // removed.
  for (const auto& [id, listener] : it->second) {
    if (listener->Pause) continue;
    if (listener->OnNotify) callbacks.push_back(listener->OnNotify);
    if (listener->IsOnce) removals.push_back(id);
  }
  // Erased after the loop, since erasing the current element would invalidate its iterator.
  for (int64_t id : removals) it->second.erase(id);
  if (it->second.empty()) _dict.erase(it);
  for (const auto& callback : callbacks) callback(data);
}

bool EventNotifier::ContainEvent(const std::string& eventType) const { return _dict.find(eventType) != _dict.end(); }

void EventNotifier::Remove(const std::string& eventType) {
  auto it = _dict.find(eventType);
  if (it != _dict.end()) _dict.erase(it);
}

void EventNotifier::Remove(const std::shared_ptr<EventListener>& listener) {
  if (!listener) return;
  // Found through the listener's own EventType, so that field must stay as registered.
  auto it = _dict.find(listener->EventType);
  if (it == _dict.end()) return;
  it->second.erase(listener->Id());
  if (it->second.empty()) _dict.erase(it);
}

void EventNotifier::Clear() { _dict.clear(); }

size_t EventNotifier::ListenerCount() const {
  size_t count = 0;
  for (const auto& [key, listeners] : _dict) count += listeners.size();
  return count;
}

/*
 * Keeps listeners in a table keyed by event type and then by listener id, and calls them when
 * their type is notified. Listen and ListenOnce wrap a callback without data so that it fits
 * ListenData, which builds the listener and files it through AddListener. Notify and removal by
 * listener drop a key once its last listener is gone.
 */
#include "common/DataServiceInternal/EventNotifier.h"

#include <utility>
#include <vector>

namespace DataServiceInternal {
namespace {

EventListener::Callback IgnoringData(std::function<void()> callback) {
  // An empty callback becomes one that does nothing: Notify's emptiness test sees only the
  // wrapper, and calling an empty std::function inside it would throw.
  if (!callback) return [](const std::any&) {};
  return [callback = std::move(callback)](const std::any&) { callback(); };
}

}  // namespace

std::shared_ptr<EventListener> EventNotifier::ListenData(const std::string& eventType,
                                                         EventListener::Callback onNotify, bool once) {
  auto listener = std::make_shared<EventListener>();
  listener->SetEventType(eventType);
  listener->SetIsOnce(once);
  listener->SetOnNotify(std::move(onNotify));
  AddListener(eventType, listener);
  return listener;
}

std::shared_ptr<EventListener> EventNotifier::Listen(const std::string& eventType, std::function<void()> callback) {
  return ListenData(eventType, IgnoringData(std::move(callback)), false);
}

void EventNotifier::ListenOnce(const std::string& eventType, std::function<void()> callback) {
  ListenData(eventType, IgnoringData(std::move(callback)), true);
}

void EventNotifier::AddListener(const std::string& eventType, std::shared_ptr<EventListener> listener) {
  const int64_t id = listener->Id();
  dict[eventType].emplace(id, std::move(listener));
}

void EventNotifier::Notify(const std::string& eventType) { Notify(eventType, std::any{}); }

void EventNotifier::Notify(const std::string& eventType, const std::any& data) {
  auto it = dict.find(eventType);
  if (it == dict.end() || it->second.empty()) return;
  std::vector<EventListener::Callback> callbacks;
  std::vector<int64_t> removals;
  // This pass only collects, since erasing the entry being visited would break the loop.
  for (const auto& [id, listener] : it->second) {
    if (listener->Pause()) continue;
    if (listener->OnNotify()) callbacks.push_back(listener->OnNotify());
    if (listener->IsOnce()) removals.push_back(id);
  }
  // Once-listeners leave before any callback runs, so a callback that notifies the same key again
  // cannot fire them twice.
  for (int64_t id : removals) it->second.erase(id);
  if (it->second.empty()) dict.erase(it);
  // Works on copies and no longer uses `it`, so callbacks may change the table freely.
  for (const auto& callback : callbacks) callback(data);
}

void EventNotifier::Remove(const std::string& eventType) {
  auto it = dict.find(eventType);
  if (it != dict.end()) dict.erase(it);
}

void EventNotifier::Remove(const std::shared_ptr<EventListener>& listener) {
  if (!listener) return;
  auto it = dict.find(listener->EventType());
  if (it == dict.end()) return;
  it->second.erase(listener->Id());
  if (it->second.empty()) dict.erase(it);
}

void EventNotifier::Clear() { dict.clear(); }

}  // namespace DataServiceInternal

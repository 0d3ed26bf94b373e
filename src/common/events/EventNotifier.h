// The global kind of keyed event notifier: each data service owns one.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "common/events/IEventNotifier.h"
#include "common/events/ListenerTable.h"

// Owns its table (see ListenerTable for the order of calls and what a callback may do).
class EventNotifier : public IEventNotifier {
 public:
  EventNotifier() = default;
  EventNotifier(const EventNotifier&) = delete;
  EventNotifier& operator=(const EventNotifier&) = delete;

  using IEventNotifier::Listen;
  using IEventNotifier::ListenOnce;
  std::shared_ptr<EventListener> Listen(const std::string& eventType, std::function<void()> callback) override;
  void ListenOnce(const std::string& eventType, std::function<void()> callback) override;
  void Notify(const std::string& eventType) override;
  void Notify(const std::string& eventType, const std::any& data) override;
  bool ContainEvent(const std::string& eventType) const override;
  void Remove(const std::string& eventType) override;
  void Remove(const std::shared_ptr<EventListener>& listener) override;
  void Clear() override;
  // Listeners over all keys (a check that nothing is left behind).
  size_t ListenerCount() const;

 protected:
  std::shared_ptr<EventListener> ListenData(const std::string& eventType, EventListener::Callback onNotify,
                                            bool once) override;

 private:
  ListenerTable<EventListener> _table;
};

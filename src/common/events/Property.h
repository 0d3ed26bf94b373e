// A value that calls its listeners every time it is assigned.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "common/events/PropertyListener.h"

// Assigning always notifies, also with an equal value. Listeners are called in the order of
// their ids, each with the value current at that moment, so a listener that assigns again
// starts a nested notification and the rest of the outer one see the newer value. A listener
// that throws ends the notification (the value stays stored). Registering or removing a
// listener while a notification runs makes it fail with std::logic_error as it moves on: the
// visit order would otherwise be undefined. One thread only.
template <class T>
class Property {
 public:
  Property() = default;

  const T& Value() const { return _value; }
  void SetValue(T value) {
    _value = std::move(value);
    Notify();
  }

  // Ids start at 0 and keep growing after removals. Registering does not call the listener.
  std::shared_ptr<PropertyListener<T>> OnChange(std::function<void(T)> action) {
    auto listener = std::make_shared<PropertyListener<T>>(_lastId++, std::move(action));
    _listeners.emplace(listener->Id, listener);
    ++_changes;
    return listener;
  }

  void RemoveListener(int id) {
    if (_listeners.erase(id) > 0) ++_changes;
  }
  void RemoveListener(const std::shared_ptr<PropertyListener<T>>& listener) {
    if (listener) RemoveListener(listener->Id);
  }

 private:
  void Notify() {
    const unsigned changes = _changes;
    for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
      std::shared_ptr<PropertyListener<T>> listener = it->second;  // alive even if it removes itself
      listener->Notify(_value);
      if (_changes != changes) {
        throw std::logic_error(
            "Property: listeners were added or removed during a notification; change them "
            "outside the listener");
      }
    }
  }

  T _value{};
  std::map<int, std::shared_ptr<PropertyListener<T>>> _listeners;
  int _lastId = 0;
  unsigned _changes = 0;  // registrations and removals, to catch them during a notification
};

// One listener of an observable Property<T>.
#pragma once

#include <functional>

// Shared between the property and the code that registered it.
template <class T>
class PropertyListener {
 public:
  PropertyListener(int id, std::function<void(T)> action) : Id(id), Action(std::move(action)) {}

  void Notify(const T& obj) const {
    if (Action) Action(obj);
  }

  int Id;                         // the key under which the property holds this listener
  std::function<void(T)> Action;  // may be empty
};

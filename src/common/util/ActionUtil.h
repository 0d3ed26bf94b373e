// Invoking optional actions: if set, and once with clearing.
#pragma once

#include <functional>
#include <type_traits>

class ActionUtil {
 public:
  ActionUtil() = delete;

  static void Execute(const std::function<void()>& action) {
    if (action) action();
  }
  template <class T>
  static void Execute(const std::function<void(T)>& action, const std::type_identity_t<T>& data) {
    if (action) action(data);
  }

  // Clears the variable first, then invokes what it held: an action stored into the same
  // variable during the call is kept, and a re-entrant call finds it empty.
  static void ExecuteOnce(std::function<void()>& action) {
    if (!action) return;
    std::function<void()> held = std::move(action);
    action = nullptr;
    held();
  }
  template <class T>
  static void ExecuteOnce(std::function<void(T)>& action, const std::type_identity_t<T>& data) {
    if (!action) return;
    std::function<void(T)> held = std::move(action);
    action = nullptr;
    held(data);
  }
};

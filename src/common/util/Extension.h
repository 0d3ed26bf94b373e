// Invoke-if-set as free-standing operations on an action (namespace ActionExtension).
#pragma once

#include <functional>
#include <type_traits>

namespace ActionExtension {

// C++ has no extension methods: the action is the first argument.
class Extension {
 public:
  Extension() = delete;

  static void Execute(const std::function<void()>& action) {
    if (action) action();
  }
  template <class T>
  static void Execute(const std::function<void(T)>& action, const std::type_identity_t<T>& data) {
    if (action) action(data);
  }
};

}  // namespace ActionExtension

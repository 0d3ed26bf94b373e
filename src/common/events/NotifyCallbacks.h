// How every notifier kind turns a listener's callback into one that takes the notification data.
#pragma once

#include <any>
#include <functional>
#include <type_traits>
#include <utility>

// A typed callback of T receives an empty T for no data and fails with std::bad_any_cast for
// data of another type than exactly T. An empty callback becomes one that does nothing.
template <class T>
std::function<void(const std::any&)> TypedNotifyCallback(std::function<void(T)> callback) {
  using V = std::decay_t<T>;
  if (!callback) return [](const std::any&) {};
  return [callback = std::move(callback)](const std::any& data) {
    if (!data.has_value()) {
      callback(V{});
    } else {
      callback(std::any_cast<const V&>(data));
    }
  };
}

// A callback without arguments ignores the data.
inline std::function<void(const std::any&)> DatalessNotifyCallback(std::function<void()> callback) {
  if (!callback) return [](const std::any&) {};
  return [callback = std::move(callback)](const std::any&) { callback(); };
}

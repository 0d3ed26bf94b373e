// Reading the values a screen or popup is shown with, by position, in the forms callers pass.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "ui/UiObject.h"

// Each read gives nothing for a missing index or a value of another form; the reader logs that
// in its own words and goes on without the value.
class ShowParameters {
 public:
  ShowParameters() = delete;

  // param[index] as a T held by value; a class type may also come as std::shared_ptr<T> or
  // std::shared_ptr<const T> (an empty pointer reads as nothing). Points into `param`, or into
  // the object shared through it.
  template <class T>
  static const T* Find(const UiObject::Parameters& param, size_t index) {
    if (index >= param.size()) return nullptr;
    const std::any& value = param[index];
    if (const T* held = std::any_cast<T>(&value)) return held;
    if constexpr (std::is_class_v<T>) {
      if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&value)) return shared->get();
      if (const auto* shared = std::any_cast<std::shared_ptr<const T>>(&value)) return shared->get();
    }
    return nullptr;
  }

  // param[index] as text: a std::string or a C string (a null one reads as empty).
  static std::optional<std::string> Text(const UiObject::Parameters& param, size_t index);
};

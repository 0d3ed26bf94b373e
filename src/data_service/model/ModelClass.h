// What the data service asks of a stored model class, and the generic way to create one.
#pragma once

#include <concepts>
#include <memory>
#include <string_view>
#include <type_traits>

#include "data_service/model/Model.h"

// Derived from Model, creatable without arguments, copyable (a caller may take its own copy of a
// cached model; nested models are held by std::shared_ptr, so a copy shares them), and naming
// itself: `static std::string_view ClassName()` returns the simple class name, which
// is also its table name. The name comes from the class, never from the compiler.
template <typename T>
concept ModelClass = std::derived_from<T, Model> && !std::is_abstract_v<T> && std::default_initializable<T> &&
                     std::copy_constructible<T> && requires {
  { T::ClassName() } -> std::convertible_to<std::string_view>;
};

template <ModelClass T>
std::shared_ptr<T> Create() {
  return std::make_shared<T>();
}

// The value a stored Int, Long, String, Bool, Float or Double property takes on read when its key
// is missing or its value does not convert.
#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// The value must be exactly of the property's own type (a 32-bit int for Int, a 64-bit int for
// Long, a string for String, ...); reading a model whose default does not match throws. Text
// arguments are kept as std::string and every signed 64-bit integer type as int64_t, so "abc"
// and 7LL are usable defaults of String and Long.
class DefaultValueAttribute {
 public:
  template <typename T>
  explicit DefaultValueAttribute(T value) {
    if constexpr (std::is_convertible_v<T, std::string_view>) {
      this->value = std::string(std::string_view(value));
    } else if constexpr (std::signed_integral<T> && sizeof(T) == sizeof(int64_t)) {
      this->value = static_cast<int64_t>(value);
    } else {
      this->value = std::move(value);
    }
  }

  const std::any& Value() const { return value; }

 private:
  std::any value;
};

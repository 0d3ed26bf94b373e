// Converts enumeration values to and from their stored text: the member's name, or the decimal
// number of a value that has no name.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "data_service/json/EnumMember.h"

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumMembers(e) } -> std::convertible_to<std::span<const EnumMember<E>>>;
};

class EnumText {
 public:
  EnumText() = delete;

  template <typename E>
  requires std::is_enum_v<E>
  static std::string Name(E value) {
    if constexpr (NamedEnum<E>) {
      for (const EnumMember<E>& member : EnumMembers(value)) {
        if (member.Value == value) return std::string(member.Name);
      }
    }
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>) {
      return std::to_string(static_cast<int64_t>(static_cast<U>(value)));
    } else {
      return std::to_string(static_cast<uint64_t>(static_cast<U>(value)));
    }
  }

  // A member name (case-sensitive) or a number that fits the underlying type; the zero value for
  // anything else, the empty text included.
  template <typename E>
  requires std::is_enum_v<E>
  static E Parse(std::string_view text) {
    if (text.empty()) return E{};
    if constexpr (NamedEnum<E>) {
      for (const EnumMember<E>& member : EnumMembers(E{})) {
        if (member.Name == text) return member.Value;
      }
    }
    using U = std::underlying_type_t<E>;
    std::optional<int64_t> number = ParseNumber(text);
    if (!number || !std::in_range<U>(*number)) return E{};
    return static_cast<E>(static_cast<U>(*number));
  }

 private:
  static std::optional<int64_t> ParseNumber(std::string_view text);
};

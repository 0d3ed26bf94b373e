// One named member of an enumeration stored in a model. An enumeration makes its names known by
// a function found next to it (by argument-dependent lookup), for example:
//
//   enum class Shade { None, Light, Dark };
//   inline std::span<const EnumMember<Shade>> EnumMembers(Shade) {
//     static constexpr EnumMember<Shade> members[] = {
//         {Shade::None, "None"}, {Shade::Light, "Light"}, {Shade::Dark, "Dark"}};
//     return members;
//   }
//
// An enumeration without such a function is stored by number.
#pragma once

#include <string_view>

template <typename E>
struct EnumMember {
  E Value;
  std::string_view Name;
};

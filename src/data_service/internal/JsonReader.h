// The JSON reader: text to the value tree, on the nlohmann-json parser.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "data_service/json/JsonValue.h"

namespace DataServiceInternal {

// Pure functions; safe on any thread.
//
// Numbers whose text has a fraction or an exponent become Double, all others Integer (an integer
// too large for 64 bits becomes the nearest Double rather than failing). Repeated keys in one
// object keep the last value. Text that is not JSON (including invalid UTF-8 and nesting deeper
// than MaxDepth) reads as nothing.
class JsonReader {
 public:
  JsonReader() = delete;

  // Deep enough for any stored model; shallow enough that walking the tree stays within a
  // thread's stack.
  static constexpr size_t MaxDepth = 256;

  static std::optional<JsonValue> Read(std::string_view text);
  // Nothing unless the text is JSON and its top level is an object.
  static std::optional<JsonDict> ReadDict(std::string_view text);
};

}  // namespace DataServiceInternal

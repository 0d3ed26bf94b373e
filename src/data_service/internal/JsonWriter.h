// The JSON writer: the value tree to compact text, in the one form stored rows use.
#pragma once

#include <string>

#include "data_service/json/JsonValue.h"

namespace DataServiceInternal {

// Pure functions; safe on any thread.
//
// No white space between tokens. Strings: `"` and `\` take a backslash; backspace, form feed,
// new line, carriage return and tab are \b \f \n \r \t; every other character outside 32-126 is
// \u and four lower-case hex digits of its UTF-16 code unit (a pair of them beyond the BMP);
// `/` stays as it is. A Float is written from its 32-bit value, a Double from its 64-bit value,
// each in the shortest text that reads back to the same value, with a point and an upper-case E.
//
// Throws std::invalid_argument for what JSON cannot hold: NaN, infinities, and strings that are
// not valid UTF-8 (the text would not read back).
class JsonWriter {
 public:
  JsonWriter() = delete;

  static std::string Write(const JsonValue& value);
  static std::string Write(const JsonDict& dict);
  static void Append(std::string& out, const JsonValue& value);
  static void Append(std::string& out, const JsonDict& dict);
  static void AppendString(std::string& out, std::string_view text);
};

}  // namespace DataServiceInternal

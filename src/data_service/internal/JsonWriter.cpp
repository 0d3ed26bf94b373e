#include "data_service/internal/JsonWriter.h"

#include <cstdint>
#include <stdexcept>

#include "data_service/internal/NumberText.h"

namespace DataServiceInternal {
namespace {

void AppendUnit(std::string& out, uint32_t unit) {
  static constexpr char hex[] = "0123456789abcdef";
  char text[6] = {'\\', 'u', hex[(unit >> 12) & 0xF], hex[(unit >> 8) & 0xF], hex[(unit >> 4) & 0xF], hex[unit & 0xF]};
  out.append(text, sizeof text);
}

[[noreturn]] void ThrowBadUtf8() { throw std::invalid_argument("String is not valid UTF-8"); }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the multi-byte character starting at text[i] (its first byte is 0x80 or above) and
// returns its code point; advances i past it. Overlong forms and encoded surrogates are refused.
uint32_t DecodeMultiByte(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  size_t length;
  uint32_t point;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0F;
    // E0 80 to E0 9F would be overlong, and ED A0 upwards would encode surrogates from D800.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07;
    // F0 below 90 is overlong, and F4 above 8F would pass 10FFFF, the last code point.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    ThrowBadUtf8();
  }
  // Must come before the second byte is read, as a string may end in mid-character.
  if (i + length > text.size()) ThrowBadUtf8();
  if (byte(i + 1) < low || byte(i + 1) > high) ThrowBadUtf8();
  for (size_t k = 1; k < length; ++k) {
    if (!IsContinuation(byte(i + k))) ThrowBadUtf8();
    // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    point = (point << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return point;
}

}  // namespace

void JsonWriter::AppendString(std::string& out, std::string_view text) {
  out.push_back('"');
  size_t i = 0;
  while (i < text.size()) {
    // Copy the longest run that needs no escaping in one go.
    size_t run = i;
    while (run < text.size()) {
      auto c = static_cast<unsigned char>(text[run]);
      if (c < 32 || c > 126 || c == '"' || c == '\\') break;
      ++run;
    }
    out.append(text.data() + i, run - i);
    i = run;
    if (i == text.size()) break;

    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      uint32_t point = DecodeMultiByte(text, i);
      if (point < 0x10000) {
        AppendUnit(out, point);
      } else {
        // Surrogate pair: 1F600 less 10000 leaves F600, whose top ten bits give D83D and low ten
        // DE00.
        point -= 0x10000;
        AppendUnit(out, 0xD800 + (point >> 10));
        AppendUnit(out, 0xDC00 + (point & 0x3FF));
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      // The remaining control characters and 127, which ended the run but is below 0x80.
      default: AppendUnit(out, c); break;
    }
  }
  out.push_back('"');
}

void JsonWriter::Append(std::string& out, const JsonDict& dict) {
  out.push_back('{');
  bool first = true;
  for (const auto& [key, value] : dict) {
    if (!first) out.push_back(',');
    first = false;
    AppendString(out, key);
    out.push_back(':');
    Append(out, value);
  }
  out.push_back('}');
}

void JsonWriter::Append(std::string& out, const JsonValue& value) {
  switch (value.Type()) {
    case JsonType::Null: out.append("null"); break;
    case JsonType::Bool: out.append(value.AsBool() ? "true" : "false"); break;
    case JsonType::Integer: NumberText::AppendInteger(out, value.AsInteger()); break;
    case JsonType::Float: NumberText::AppendShortest(out, value.AsFloat()); break;
    case JsonType::Double: NumberText::AppendShortest(out, value.AsDouble()); break;
    case JsonType::String: AppendString(out, value.AsString()); break;
    case JsonType::List: {
      out.push_back('[');
      bool first = true;
      for (const JsonValue& element : value.AsList()) {
        if (!first) out.push_back(',');
        first = false;
        Append(out, element);
      }
      out.push_back(']');
      break;
    }
    case JsonType::Dict: Append(out, value.AsDict()); break;
  }
}

std::string JsonWriter::Write(const JsonValue& value) {
  std::string out;
  Append(out, value);
  return out;
}

std::string JsonWriter::Write(const JsonDict& dict) {
  std::string out;
  // Only a guess to save reallocations; longer text still grows the string.
  out.reserve(64 + dict.Size() * 24);
  Append(out, dict);
  return out;
}

}  // namespace DataServiceInternal

#include "data_service/internal/JsonReader.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace DataServiceInternal {

// Builds our tree straight from the parser's events, without an intermediate nlohmann tree.
class JsonTreeBuilder {
 public:
  using Json = nlohmann::json;

  std::optional<JsonValue> root;

  bool null() { return Insert(JsonValue()); }
  bool boolean(bool value) { return Insert(JsonValue(value)); }
  bool number_integer(Json::number_integer_t value) { return Insert(JsonValue(static_cast<int64_t>(value))); }
  bool number_unsigned(Json::number_unsigned_t value) {
    if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      return Insert(JsonValue(static_cast<int64_t>(value)));
    }
    return Insert(JsonValue(static_cast<double>(value)));
  }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Insert(JsonValue(value)); }
  // Copied rather than moved: the lexer reuses its buffer for the next token, and taking it
  // would make the lexer grow a new one character by character.
  bool string(Json::string_t& value) { return Insert(JsonValue(value)); }
  bool binary(Json::binary_t&) { return false; }  // not produced by the text parser

  bool start_object(std::size_t) {
    JsonDict dict;
    dict.Reserve(8);  // a stored model has about this many members
    return Open(JsonValue(std::move(dict)));
  }
  bool key(Json::string_t& value) {
    pendingKey = value;
    return true;
  }
  bool end_object() {
    open.back()->AsDict().KeepLastOfEachKey();
    open.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return Open(JsonValue(JsonList())); }
  bool end_array() {
    open.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  // Containers still open, innermost last. Only the innermost one grows, so the pointers to the
  // outer ones stay valid.
  std::vector<JsonValue*> open;
  std::string pendingKey;

  JsonValue* Place(JsonValue value) {
    if (open.empty()) {
      root = std::move(value);
      return &*root;
    }
    JsonValue& parent = *open.back();
    if (parent.IsList()) {
      JsonList& list = parent.AsList();
      list.push_back(std::move(value));
      return &list.back();
    }
    JsonDict& dict = parent.AsDict();
    dict.AppendUnchecked(std::move(pendingKey), std::move(value));
    return &dict.members.back().second;
  }

  bool Insert(JsonValue value) {
    Place(std::move(value));
    return true;
  }

  bool Open(JsonValue container) {
    if (open.size() >= JsonReader::MaxDepth) return false;
    open.push_back(Place(std::move(container)));
    return true;
  }
};

std::optional<JsonValue> JsonReader::Read(std::string_view text) {
  JsonTreeBuilder builder;
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
  } catch (const nlohmann::json::exception&) {
    ok = false;
  }
  if (!ok) return std::nullopt;
  return std::move(builder.root);
}

std::optional<JsonDict> JsonReader::ReadDict(std::string_view text) {
  std::optional<JsonValue> value = Read(text);
  if (!value || !value->IsDict()) return std::nullopt;
  return std::move(value->AsDict());
}

}  // namespace DataServiceInternal

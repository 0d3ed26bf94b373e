/*
 * Reads typed C++ values out of a JsonDict by giving each value a text form and parsing that text
 * as the wanted type. TextOf makes the text, the To* functions pair it with one NumberText parser
 * each, and ReadScalar and ReadList apply such a function with opposite policies: the first falls
 * back to the caller's default, the second throws. The public getters look up the key through Find
 * or GetListObj, which answer a null dictionary or a missing key with a null pointer, and pass
 * that pointer on.
 */
#include "data_service/json/Parser.h"

#include <cmath>
#include <limits>
#include <utility>

#include "data_service/internal/JsonReader.h"
#include "data_service/internal/JsonWriter.h"
#include "data_service/internal/NumberText.h"

using DataServiceInternal::NumberText;
using DataServiceInternal::Parsed;
using DataServiceInternal::TextError;

namespace {

// The text form without copying a stored string: `text` views either the value's own string or
// `scratch`. False when the value has none (null, or a container JSON cannot hold).
bool TextOf(const JsonValue& value, std::string& scratch, std::string_view& text) {
  // Strings and booleans return at once; the other types with a text fill `scratch` and share the
  // assignment after the switch. The view is good only while both `value` and `scratch` live
  // unchanged.
  switch (value.Type()) {
    case JsonType::Null: return false;
    case JsonType::String: text = value.AsString(); return true;
    case JsonType::Bool: text = value.AsBool() ? "True" : "False"; return true;
    case JsonType::Integer:
      scratch.clear();
      NumberText::AppendInteger(scratch, value.AsInteger());
      break;
    case JsonType::Float:
      scratch.clear();
      NumberText::AppendShortest(scratch, value.AsFloat());
      break;
    case JsonType::Double: scratch = NumberText::General15(value.AsDouble()); break;
    case JsonType::List:
    case JsonType::Dict: try { scratch = DataServiceInternal::JsonWriter::Write(value);
      } catch (const std::invalid_argument&) {
        // The writer's refusal becomes "no text", so a scalar read gives its default. Other
        // exceptions, such as std::bad_alloc, pass through.
        return false;
      }
      break;
  }
  // Set only now that `scratch` is final, since a string that grows can move its buffer and leave
  // an earlier view dangling.
  text = scratch;
  return true;
}

// Integers convert without a round trip through text; the result is the same.
template <typename T>
Parsed<T> ConvertInteger(const JsonValue& value, Parsed<T> (*parse)(std::string_view)) {
  if (value.IsInteger()) {
    int64_t number = value.AsInteger();
    // For int32_t, 2147483648 stops here with Range; for int64_t the check cannot fail. Range
    // rather than Format lets ReadList choose std::out_of_range.
    if (!std::in_range<T>(number)) return {T{}, TextError::Range};
    return {static_cast<T>(number), TextError::None};
  }
  // A Double takes this path: 5.0 becomes "5" and parses, while 5.5 keeps its fraction and fails.
  std::string scratch;
  std::string_view text;
  if (!TextOf(value, scratch, text)) return {T{}, TextError::Format};
  return parse(text);
}

// Has no shortcut for a stored Double, so reading one keeps at most 15 significant digits:
// 0.30000000000000004 comes back as 0.3.
template <typename T>
Parsed<T> ConvertText(const JsonValue& value, Parsed<T> (*parse)(std::string_view)) {
  std::string scratch;
  std::string_view text;
  if (!TextOf(value, scratch, text)) return {T{}, TextError::Format};
  return parse(text);
}

Parsed<int32_t> ToInt32(const JsonValue& v) { return ConvertInteger<int32_t>(v, &NumberText::ParseInt32); }
Parsed<int64_t> ToInt64(const JsonValue& v) { return ConvertInteger<int64_t>(v, &NumberText::ParseInt64); }
Parsed<float> ToFloat(const JsonValue& v) { return ConvertText<float>(v, &NumberText::ParseFloat); }
Parsed<double> ToDouble(const JsonValue& v) {
  Parsed<double> parsed = ConvertText<double>(v, &NumberText::ParseDouble);
  // The 15-digit text of a double next to the largest one rounds past it; the stored value is
  // finite, so it reads as the largest double rather than failing.
  if (parsed.error == TextError::Range && v.IsDouble()) {
    // The largest double, 1.7976931348623157E+308, is written as 1.79769313486232E+308, which is
    // above it. copysign keeps a negative value negative. A string holding too large a number is
    // not a Double, so its Range error stands.
    return {std::copysign(std::numeric_limits<double>::max(), v.AsDouble()), TextError::None};
  }
  return parsed;
}
Parsed<bool> ToBool(const JsonValue& v) { return ConvertText<bool>(v, &NumberText::ParseBool); }

// Quotes a value for an error message, cut to 40 bytes so that a large nested list or dictionary
// does not swamp it.
std::string Shown(const JsonValue& value) {
  std::optional<std::string> text = Parser::TextForm(value);
  if (!text) return "(no text)";
  if (text->size() > 40) return "\"" + text->substr(0, 40) + "...\"";
  return "\"" + *text + "\"";
}

// All or nothing: `out` is returned only after the last element has converted. A null `list` is
// not an error and gives an empty vector.
template <typename T>
std::vector<T> ReadList(const JsonList* list, std::string_view key, const char* typeName,
                        Parsed<T> (*convert)(const JsonValue&)) {
  std::vector<T> out;
  if (!list) return out;
  out.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    const JsonValue& element = (*list)[i];
    // Null skips `convert` and is tested again below, so that it gets a message of its own.
    Parsed<T> parsed = element.IsNull() ? Parsed<T>{T{}, TextError::Format} : convert(element);
    if (!parsed) {
      const std::string where = "List \"" + std::string(key) + "\": element " + std::to_string(i);
      if (element.IsNull()) throw std::invalid_argument(where + " is null");
      // With key "ids", 3000000000 at index 2 read as int32_t gives: List "ids": element 2
      // ("3000000000") is out of range for a 32-bit integer.
      if (parsed.error == TextError::Range) {
        throw std::out_of_range(where + " (" + Shown(element) + ") is out of range for " + typeName);
      }
      throw std::invalid_argument(where + " (" + Shown(element) + ") is not " + typeName);
    }
    out.push_back(parsed.value);
  }
  return out;
}

// A JSON null needs no test here: it has no text, so `convert` reports Format and the default is
// returned.
template <typename T>
T ReadScalar(const JsonValue* value, T def, Parsed<T> (*convert)(const JsonValue&)) {
  if (!value) return def;
  Parsed<T> parsed = convert(*value);
  return parsed ? parsed.value : def;
}

}  // namespace

std::optional<std::string> Parser::TextForm(const JsonValue& value) {
  std::string scratch;
  std::string_view text;
  if (!TextOf(value, scratch, text)) return std::nullopt;
  // Text built in `scratch` is moved out with the local; a view of a stored string or a literal
  // has to be copied.
  if (text.data() == scratch.data()) return scratch;
  return std::string(text);
}

const JsonValue* Parser::Find(const JsonDict* dict, std::string_view key) { return dict ? dict->Find(key) : nullptr; }

const JsonList* Parser::GetListObj(const JsonDict* dict, std::string_view key) {
  const JsonValue* value = Find(dict, key);
  return value && value->IsList() ? &value->AsList() : nullptr;
}

// The default covers a missing key, a null and a container without JSON text; a stored empty
// string counts as a value and is returned.
std::string Parser::GetString(const JsonDict* dict, std::string_view key, std::string def) {
  const JsonValue* value = Find(dict, key);
  if (!value) return def;
  if (value->IsString()) return value->AsString();
  std::optional<std::string> text = TextForm(*value);
  return text ? std::move(*text) : std::move(def);
}

// The number 42 and the string "42" both give 42; 5.5 and 3000000000 give `def`.
int32_t Parser::GetInt(const JsonDict* dict, std::string_view key, int32_t def) {
  return ReadScalar(Find(dict, key), def, &ToInt32);
}
int64_t Parser::GetLong(const JsonDict* dict, std::string_view key, int64_t def) {
  return ReadScalar(Find(dict, key), def, &ToInt64);
}
bool Parser::GetBool(const JsonDict* dict, std::string_view key, bool def) {
  return ReadScalar(Find(dict, key), def, &ToBool);
}
float Parser::GetFloat(const JsonDict* dict, std::string_view key, float def) {
  return ReadScalar(Find(dict, key), def, &ToFloat);
}
double Parser::GetDouble(const JsonDict* dict, std::string_view key, double def) {
  return ReadScalar(Find(dict, key), def, &ToDouble);
}

// As strict as ReadList, but any element with a text form is accepted: [1, true] gives "1" and
// "True".
std::vector<std::string> Parser::GetListString(const JsonDict* dict, std::string_view key) {
  std::vector<std::string> out;
  const JsonList* list = GetListObj(dict, key);
  if (!list) return out;
  out.reserve(list->size());
  for (size_t i = 0; i < list->size(); ++i) {
    std::optional<std::string> text = TextForm((*list)[i]);
    if (!text) {
      throw std::invalid_argument("List \"" + std::string(key) + "\": element " + std::to_string(i) +
                                  ((*list)[i].IsNull() ? " is null" : " has no text form"));
    }
    out.push_back(std::move(*text));
  }
  return out;
}

std::vector<int32_t> Parser::GetListInt(const JsonDict* dict, std::string_view key) {
  return ReadList<int32_t>(GetListObj(dict, key), key, "a 32-bit integer", &ToInt32);
}
std::vector<int64_t> Parser::GetListLong(const JsonDict* dict, std::string_view key) {
  return ReadList<int64_t>(GetListObj(dict, key), key, "a 64-bit integer", &ToInt64);
}
std::vector<float> Parser::GetListFloat(const JsonDict* dict, std::string_view key) {
  return ReadList<float>(GetListObj(dict, key), key, "a 32-bit float", &ToFloat);
}
std::vector<bool> Parser::GetListBool(const JsonDict* dict, std::string_view key) {
  return ReadList<bool>(GetListObj(dict, key), key, "a boolean", &ToBool);
}
std::vector<double> Parser::GetListDouble(const JsonDict* dict, std::string_view key) {
  return ReadList<double>(GetListObj(dict, key), key, "a 64-bit float", &ToDouble);
}

// The reference points into `dict`, or to one shared empty dictionary that lives until the program
// ends. Changing or destroying `dict` can invalidate it.
const JsonDict& Parser::GetDict(const JsonDict* dict, std::string_view key) {
  static const JsonDict empty;
  const JsonValue* value = Find(dict, key);
  return value && value->IsDict() ? value->AsDict() : empty;
}

const JsonList& Parser::GetList(const JsonDict* dict, std::string_view key) {
  static const JsonList empty;
  const JsonList* list = GetListObj(dict, key);
  return list ? *list : empty;
}

// Returned by value, because the parsed object belongs to this call alone.
JsonDict Parser::GetDict(std::string_view json) {
  std::optional<JsonDict> dict = DataServiceInternal::JsonReader::ReadDict(json);
  return dict ? std::move(*dict) : JsonDict();
}

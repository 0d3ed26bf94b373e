// The tree the JSON reader produces and the writer consumes: null, booleans, 64-bit integers,
// 32- and 64-bit floats, strings, lists and dictionaries with string keys.
//
// A value and its dictionary form one recursive type, so both live in this header.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class JsonValue;
namespace DataServiceInternal {
class JsonTreeBuilder;
}

using JsonList = std::vector<JsonValue>;

// String keys to values, kept in the order they were added (a model's members come out in the
// order of its properties). Keys are unique.
class JsonDict {
 public:
  using Member = std::pair<std::string, JsonValue>;

  JsonDict() = default;

  // Null when the key is missing.
  const JsonValue* Find(std::string_view key) const;
  JsonValue* Find(std::string_view key);
  bool Contains(std::string_view key) const;

  // Adds a new entry; throws std::invalid_argument when the key is already there.
  void Add(std::string key, JsonValue value);
  // Adds the entry, or replaces the value of the entry with that key.
  void Set(std::string key, JsonValue value);
  bool Remove(std::string_view key);

  size_t Size() const;
  bool Empty() const;
  void Reserve(size_t count);
  std::vector<Member>::const_iterator begin() const;
  std::vector<Member>::const_iterator end() const;

  // Same keys with equal values, in any order.
  bool operator==(const JsonDict& other) const;

 private:
  // The reader appends members as they come and settles repeated keys once the object is
  // complete (the last one wins), so a large object is not searched once per member.
  friend class DataServiceInternal::JsonTreeBuilder;
  void AppendUnchecked(std::string key, JsonValue value);
  void KeepLastOfEachKey();

  std::vector<Member> members;
};

enum class JsonType { Null, Bool, Integer, Float, Double, String, List, Dict };

// A `Float` only comes from code (a model's 32-bit property); the reader makes every number with a
// fraction or an exponent a `Double`, and every other number an `Integer`.
class JsonValue {
 public:
  JsonValue() noexcept = default;
  JsonValue(std::nullptr_t) noexcept {}
  JsonValue(bool value) : value(value) {}
  template <std::integral I>
  requires(!std::same_as<I, bool> && !std::same_as<I, char> && (std::signed_integral<I> || sizeof(I) < sizeof(int64_t)))
      JsonValue(I value)
      : value(static_cast<int64_t>(value)) {}
  JsonValue(float value) : value(value) {}
  JsonValue(double value) : value(value) {}
  JsonValue(std::string value) : value(std::move(value)) {}
  JsonValue(std::string_view value) : value(std::string(value)) {}
  JsonValue(const char* value) : value(std::string(value)) {}
  JsonValue(JsonList value) : value(std::move(value)) {}
  JsonValue(JsonDict value) : value(std::move(value)) {}

  JsonType Type() const { return static_cast<JsonType>(value.index()); }
  bool IsNull() const { return Type() == JsonType::Null; }
  bool IsBool() const { return Type() == JsonType::Bool; }
  bool IsInteger() const { return Type() == JsonType::Integer; }
  bool IsFloat() const { return Type() == JsonType::Float; }
  bool IsDouble() const { return Type() == JsonType::Double; }
  bool IsString() const { return Type() == JsonType::String; }
  bool IsList() const { return Type() == JsonType::List; }
  bool IsDict() const { return Type() == JsonType::Dict; }

  // Each As* requires the matching type (std::bad_variant_access otherwise).
  bool AsBool() const { return std::get<bool>(value); }
  int64_t AsInteger() const { return std::get<int64_t>(value); }
  float AsFloat() const { return std::get<float>(value); }
  double AsDouble() const { return std::get<double>(value); }
  const std::string& AsString() const { return std::get<std::string>(value); }
  std::string& AsString() { return std::get<std::string>(value); }
  const JsonList& AsList() const { return std::get<JsonList>(value); }
  JsonList& AsList() { return std::get<JsonList>(value); }
  const JsonDict& AsDict() const { return std::get<JsonDict>(value); }
  JsonDict& AsDict() { return std::get<JsonDict>(value); }

  // Same type and value (a Float never equals a Double; NaN never equals itself).
  bool operator==(const JsonValue& other) const { return value == other.value; }

 private:
  // Alternatives in JsonType order.
  std::variant<std::monostate, bool, int64_t, float, double, std::string, JsonList, JsonDict> value;
};

// Defined here rather than in the class: they need JsonValue complete.
inline bool JsonDict::Contains(std::string_view key) const { return Find(key) != nullptr; }
inline size_t JsonDict::Size() const { return members.size(); }
inline bool JsonDict::Empty() const { return members.empty(); }
inline void JsonDict::Reserve(size_t count) { members.reserve(count); }
inline std::vector<JsonDict::Member>::const_iterator JsonDict::begin() const { return members.begin(); }
inline std::vector<JsonDict::Member>::const_iterator JsonDict::end() const { return members.end(); }

// Conversions from the values the JSON reader produces to the typed values a model needs, and
// the generic list, enum and model operations for classes that map themselves by hand.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data_service/model/BaseModel.h"
#include "data_service/json/EnumText.h"
#include "data_service/json/JsonValue.h"

// Pure functions of their arguments; safe on any thread. `dict` may be null (absent).
//
// Every conversion goes through the value's text form (see TextForm) and parses it with a point
// as decimal separator whatever the language settings, so the string "42" and the number 42
// convert alike, 5.0 converts to an integer and 5.5 does not.
//
// Scalar reads never fail: a missing dictionary or key, a null, or a value that does not convert
// gives `def`. List reads are strict: a missing or non-list value gives an empty list, but one
// null or unconvertible element throws std::invalid_argument (std::out_of_range for an integer
// too large for the element width) and no partial list is returned.
class Parser {
 public:
  Parser() = delete;

  // string: itself; integer: decimal; Double: at most 15 significant digits, no trailing zeros,
  // E notation from exponent 15 up or -5 down (5, 0.1, 1E+20, 1E-05); Float (only in
  // dictionaries made by code): the shortest text of its 32-bit value; boolean: True or False;
  // list or dictionary: its compact JSON text (none when it holds what JSON cannot, such as NaN);
  // null: none.
  static std::optional<std::string> TextForm(const JsonValue& value);

  static std::string GetString(const JsonDict* dict, std::string_view key, std::string def);
  static int32_t GetInt(const JsonDict* dict, std::string_view key, int32_t def);
  static int64_t GetLong(const JsonDict* dict, std::string_view key, int64_t def);
  static bool GetBool(const JsonDict* dict, std::string_view key, bool def);
  static float GetFloat(const JsonDict* dict, std::string_view key, float def);
  static double GetDouble(const JsonDict* dict, std::string_view key, double def);

  static std::vector<std::string> GetListString(const JsonDict* dict, std::string_view key);
  static std::vector<int32_t> GetListInt(const JsonDict* dict, std::string_view key);
  static std::vector<int64_t> GetListLong(const JsonDict* dict, std::string_view key);
  static std::vector<float> GetListFloat(const JsonDict* dict, std::string_view key);
  static std::vector<bool> GetListBool(const JsonDict* dict, std::string_view key);
  static std::vector<double> GetListDouble(const JsonDict* dict, std::string_view key);

  // The dictionary or list stored under `key` itself, or an empty one.
  static const JsonDict& GetDict(const JsonDict* dict, std::string_view key);
  static const JsonList& GetList(const JsonDict* dict, std::string_view key);
  // The JSON text's top-level object; an empty dictionary for anything else.
  static JsonDict GetDict(std::string_view json);

  template <typename T>
  static T GetEnum(const JsonDict* dict, std::string_view key) {
    return ParseEnum<T>(GetString(dict, key, std::string()));
  }

  // The member named by `str` (case-sensitive) or given by its number; T's zero value otherwise.
  template <typename T>
  static T ParseEnum(std::string_view str) {
    return EnumText::Parse<T>(str);
  }

  template <typename T>
  static JsonList ConvertListValue(const std::vector<T>& list) {
    JsonList out;
    out.reserve(list.size());
    for (const auto& element : list) out.emplace_back(static_cast<T>(element));
    return out;
  }

  // Each element's GetDict(); a null element throws std::invalid_argument.
  template <typename T>
  static JsonList ConvertListModel(const std::vector<std::shared_ptr<T>>& list) {
    JsonList out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) throw std::invalid_argument("Model list element " + std::to_string(i) + " is null");
      out.emplace_back(list[i]->GetDict());
    }
    return out;
  }

  // A new T filled by its ParseDict when `key` holds a dictionary; null otherwise.
  template <typename T>
  static std::shared_ptr<T> GetModel(const JsonDict* dict, std::string_view key) {
    const JsonValue* value = Find(dict, key);
    if (!value || !value->IsDict()) return nullptr;
    auto model = std::make_shared<T>();
    model->ParseDict(&value->AsDict());
    return model;
  }

  template <typename T>
  static std::vector<std::shared_ptr<T>> GetListModel(const JsonDict* dict, std::string_view key) {
    return GetListModel<T>(GetListObj(dict, key));
  }

  // One new T per element, filled from the element when it is a dictionary and with all
  // defaults otherwise.
  template <typename T>
  static std::vector<std::shared_ptr<T>> GetListModel(const JsonList* list) {
    std::vector<std::shared_ptr<T>> models;
    if (!list) return models;
    models.reserve(list->size());
    for (const JsonValue& element : *list) {
      auto model = std::make_shared<T>();
      model->ParseDict(element.IsDict() ? &element.AsDict() : nullptr);
      models.push_back(std::move(model));
    }
    return models;
  }

 private:
  static const JsonValue* Find(const JsonDict* dict, std::string_view key);
  // The very list stored under `key`, or null when there is none or the value is not a list.
  static const JsonList* GetListObj(const JsonDict* dict, std::string_view key);
};

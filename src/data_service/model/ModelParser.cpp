/*
 * Maps a model object to a JsonDict and back, driven by the property list its class declares.
 * GetModelProperties obtains that list, settles each property's key and caches the result by
 * class; ParseDict and GetDict walk it in order, with ReadValue and WriteValue converting one
 * property at a time. Nested models go through their own virtual ParseDict and GetDict, so the
 * mapping recurses and classes that map themselves by hand take part. The cache is the state
 * shared between calls, and its mutex guards each access to the map.
 */
#include "data_service/model/ModelParser.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "data_service/json/Parser.h"
#include "data_service/model/PropertyTable.h"

namespace {

// Entries are not erased or replaced, and each list sits behind its own pointer. References given
// out by GetModelProperties therefore stay valid after the lock is released, even when the map
// rehashes.
struct TypeCache {
  std::mutex lock;
  std::unordered_map<std::type_index, std::unique_ptr<const std::vector<ModelProperty>>> descriptions;
};

// Built on first use, so it is ready even when a global object's constructor in another source
// file maps a model.
TypeCache& typeCache() {
  static TypeCache cache;
  return cache;
}

// Each text completes "is not ..." in DefaultOr's message. There is no general definition, so a
// new default type needs its own specialization.
template <typename T>
const char* KindName();
template <>
const char* KindName<int32_t>() {
  return "a 32-bit integer";
}
template <>
const char* KindName<int64_t>() {
  return "a 64-bit integer";
}
template <>
const char* KindName<std::string>() {
  return "a string";
}
template <>
const char* KindName<bool>() {
  return "a bool";
}
template <>
const char* KindName<float>() {
  return "a 32-bit float";
}
template <>
const char* KindName<double>() {
  return "a 64-bit float";
}

// The declared default must be exactly the property's own type; checked on every read, as a
// mistyped default is a fault of the class, not of the data.
template <typename T>
T DefaultOr(const ModelProperty& p, T fallback) {
  if (!p.DefaultValue.has_value()) return fallback;
  // The pointer form of any_cast gives null on a mismatch instead of throwing, and it does not
  // widen: a plain 32-bit 7 declared on a Long property is not an int64_t and ends in the throw
  // below.
  if (const T* value = std::any_cast<T>(&p.DefaultValue)) return *value;
  throw std::invalid_argument("The default value of property " + p.Property.Name + " is not " + KindName<T>());
}

template <typename T>
JsonList ToJsonList(std::vector<T>&& list) {
  JsonList out;
  out.reserve(list.size());
  // The elements of a std::vector<bool> are proxy objects, so T(...) makes a real bool before the
  // JsonValue is built. For strings it moves the text instead of copying it.
  for (auto&& element : list) out.emplace_back(T(std::move(element)));
  return out;
}

// Null elements are left out, unlike Parser::ConvertListModel.
JsonList ConvertListModel(const std::vector<std::shared_ptr<BaseModel>>& list) {
  JsonList out;
  out.reserve(list.size());
  for (const auto& element : list) {
    // A list of a, null, b is written as two elements, so b moves from index 2 to index 1.
    if (element) out.emplace_back(element->GetDict());
  }
  return out;
}

const JsonValue* Find(const JsonDict* dict, std::string_view key) { return dict ? dict->Find(key) : nullptr; }

// Makes a new nested object on each read instead of refilling the one the owner holds. A missing
// key or a value that is not a dictionary gives a null pointer.
std::shared_ptr<BaseModel> GetModel(const JsonDict* dict, const ModelProperty& p) {
  const JsonValue* value = Find(dict, p.KeyName);
  if (!value || !value->IsDict()) return nullptr;
  std::shared_ptr<BaseModel> model = p.Property.CreateModel();
  model->ParseDict(&value->AsDict());
  return model;
}

std::vector<std::shared_ptr<BaseModel>> GetListModel(const JsonDict* dict, const ModelProperty& p) {
  std::vector<std::shared_ptr<BaseModel>> models;
  const JsonValue* value = Find(dict, p.KeyName);
  if (!value || !value->IsList()) return models;
  models.reserve(value->AsList().size());
  for (const JsonValue& element : value->AsList()) {
    std::shared_ptr<BaseModel> model = p.Property.CreateModel();
    // An element that is not a dictionary still yields a model, parsed from a null dictionary, so
    // models keep the indices of their JSON elements.
    model->ParseDict(element.IsDict() ? &element.AsDict() : nullptr);
    models.push_back(std::move(model));
  }
  return models;
}

// The variant alternative returned by Get must match PropertyType, or std::get throws
// std::bad_variant_access. A new property type needs a case both here and in ReadValue.
JsonValue WriteValue(const BaseModel& obj, const ModelProperty& p) {
  PropertyValue value = p.Property.Get(obj);
  switch (p.PropertyType) {
    case PropertyType::Int: return JsonValue(std::get<int32_t>(value));
    case PropertyType::Long: return JsonValue(std::get<int64_t>(value));
    case PropertyType::String: {
      auto& text = std::get<std::optional<std::string>>(value);
      // An absent string is written as null, which ReadValue turns into the property's default, so
      // absence does not survive a round trip.
      return text ? JsonValue(std::move(*text)) : JsonValue();
    }
    case PropertyType::Bool: return JsonValue(std::get<bool>(value));
    case PropertyType::Float: return JsonValue(std::get<float>(value));
    case PropertyType::Double: return JsonValue(std::get<double>(value));
    case PropertyType::Enum: return JsonValue(p.Property.EnumToText(std::get<int64_t>(value)));
    case PropertyType::Model: {
      const auto& model = std::get<std::shared_ptr<BaseModel>>(value);
      // A null model still produces a value, so its key stays in the dictionary, and GetModel
      // reads that null back as a null pointer.
      return model ? JsonValue(model->GetDict()) : JsonValue();
    }
    case PropertyType::ListInt: return ToJsonList(std::get<std::vector<int32_t>>(std::move(value)));
    case PropertyType::ListLong: return ToJsonList(std::get<std::vector<int64_t>>(std::move(value)));
    case PropertyType::ListString: return ToJsonList(std::get<std::vector<std::string>>(std::move(value)));
    case PropertyType::ListBool: return ToJsonList(std::get<std::vector<bool>>(std::move(value)));
    case PropertyType::ListFloat: return ToJsonList(std::get<std::vector<float>>(std::move(value)));
    case PropertyType::ListDouble: return ToJsonList(std::get<std::vector<double>>(std::move(value)));
    case PropertyType::ListModel: return ConvertListModel(std::get<std::vector<std::shared_ptr<BaseModel>>>(value));
    case PropertyType::None: break;
  }
  return JsonValue();
}

// DefaultOr runs as an argument, before the lookup, so a mistyped default throws even when the key
// is present. Scalars fall back to defaults, while the Parser list reads throw on a bad element.
PropertyValue ReadValue(const JsonDict* dict, const ModelProperty& p) {
  const std::string& key = p.KeyName;
  switch (p.PropertyType) {
    case PropertyType::Int: return Parser::GetInt(dict, key, DefaultOr<int32_t>(p, 0));
    case PropertyType::Long: return Parser::GetLong(dict, key, DefaultOr<int64_t>(p, 0));
    case PropertyType::String:
      return std::optional<std::string>(Parser::GetString(dict, key, DefaultOr<std::string>(p, "")));
    case PropertyType::Bool: return Parser::GetBool(dict, key, DefaultOr<bool>(p, false));
    case PropertyType::Float: return Parser::GetFloat(dict, key, DefaultOr<float>(p, 0.0f));
    case PropertyType::Double: return Parser::GetDouble(dict, key, DefaultOr<double>(p, 0.0));
    // A stored number arrives as text too, 3 as "3", so EnumFromText has to handle names and
    // numbers alike.
    case PropertyType::Enum: return p.Property.EnumFromText(Parser::GetString(dict, key, ""));
    case PropertyType::Model: return GetModel(dict, p);
    case PropertyType::ListInt: return Parser::GetListInt(dict, key);
    case PropertyType::ListLong: return Parser::GetListLong(dict, key);
    case PropertyType::ListString: return Parser::GetListString(dict, key);
    case PropertyType::ListBool: return Parser::GetListBool(dict, key);
    case PropertyType::ListFloat: return Parser::GetListFloat(dict, key);
    case PropertyType::ListDouble: return Parser::GetListDouble(dict, key);
    case PropertyType::ListModel: return GetListModel(dict, p);
    case PropertyType::None: break;
  }
  return PropertyValue();
}

}  // namespace

// Changes the first letter only: PlayCount becomes playCount, and URL becomes uRL. An empty name
// or one that starts with another character is returned as it is.
std::string ModelParser::LowerCaseFirstCharacter(std::string_view str) {
  std::string out(str);
  // Property names are ASCII identifiers; the rule is the same in every language setting.
  if (!out.empty() && out[0] >= 'A' && out[0] <= 'Z') out[0] = static_cast<char>(out[0] - 'A' + 'a');
  return out;
}

const std::vector<ModelProperty>& ModelParser::GetModelProperties(const BaseModel& obj) {
  // BaseModel has virtual functions, so typeid gives the object's actual class, and a derived
  // class gets an entry separate from its base's.
  const std::type_index type(typeid(obj));
  TypeCache& cache = typeCache();
  {
    std::lock_guard guard(cache.lock);
    auto found = cache.descriptions.find(type);
    if (found != cache.descriptions.end()) return *found->second;
  }
  // Built outside the lock: describing calls the class's own code. Two threads describing the
  // same class at once build equal arrays, and the first one stored is kept.
  PropertyTable table(obj);
  // If this throws, nothing has been cached and the next call describes the class again.
  obj.DescribeProperties(table);
  auto description = std::make_unique<std::vector<ModelProperty>>();
  description->reserve(table.Entries().size());
  for (const PropertyTable::Entry& entry : table.Entries()) {
    ModelProperty p = entry.property;
    // An explicit key is kept exactly as given, even in a class marked for lower-case keys. The
    // mark is asked of the whole table, so it applies to inherited properties as well.
    if (!entry.keyNameGiven && table.FirstLetterLowercase()) {
      p.KeyName = LowerCaseFirstCharacter(p.Property.Name);
    }
    description->push_back(std::move(p));
  }
  std::lock_guard guard(cache.lock);
  // try_emplace leaves an existing entry alone. A thread that comes second drops its own list and
  // returns the stored one, so references already given out stay good.
  auto [stored, inserted] = cache.descriptions.try_emplace(type, std::move(description));
  return *stored->second;
}

void ModelParser::ParseDict(BaseModel& obj, const JsonDict* dict) {
  // Every value is read before any is set, so a failed read leaves the object as it was.
  const std::vector<ModelProperty>& properties = GetModelProperties(obj);
  std::vector<PropertyValue> values;
  values.reserve(properties.size());
  for (const ModelProperty& p : properties) values.push_back(ReadValue(dict, p));
  // Values pair with properties by index, which holds because both loops walk the same cached
  // list.
  for (size_t i = 0; i < properties.size(); ++i) properties[i].Property.Set(obj, std::move(values[i]));
}

JsonDict ModelParser::GetDict(const BaseModel& obj) {
  const std::vector<ModelProperty>& properties = GetModelProperties(obj);
  JsonDict dict;
  dict.Reserve(properties.size());
  // Add rather than Set, so two properties with one key throw instead of one silently replacing
  // the other: for example Name lowered to "name" beside a property given the key "name".
  for (const ModelProperty& p : properties) dict.Add(p.KeyName, WriteValue(obj, p));
  return dict;
}

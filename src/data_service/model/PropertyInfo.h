// A stored property itself: its name, its declared type, and the means to get and set its value
// on an object, made by PropertyTable from the accessors a model class declares.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

class BaseModel;

// A property's value on its way between the object and the mapping. The alternative follows the
// property's kind; an Enum travels as its number in int64_t.
using PropertyValue =
    std::variant<std::monostate, int32_t, int64_t, std::optional<std::string>, bool, float, double,
                 std::shared_ptr<BaseModel>, std::vector<int32_t>, std::vector<int64_t>, std::vector<std::string>,
                 std::vector<bool>, std::vector<float>, std::vector<double>, std::vector<std::shared_ptr<BaseModel>>>;

struct PropertyInfo {
  std::string Name;
  std::type_index DeclaredType = typeid(void);
  std::function<PropertyValue(const BaseModel&)> Get;
  std::function<void(BaseModel&, PropertyValue&&)> Set;

  // Enum only: the stored text of a number, and the number a stored text names (0 for none).
  std::string (*EnumToText)(int64_t) = nullptr;
  int64_t (*EnumFromText)(std::string_view) = nullptr;
  // Model and ListModel only: a new default-constructed object of the declared (element) class.
  std::shared_ptr<BaseModel> (*CreateModel)() = nullptr;
};

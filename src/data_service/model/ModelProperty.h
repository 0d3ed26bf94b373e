// The description of one stored property of a model class, as the mapping walks it.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <typeindex>

#include "data_service/model/PropertyInfo.h"
#include "data_service/model/PropertyType.h"

struct ModelProperty {
  PropertyInfo Property;
  ::PropertyType PropertyType = ::PropertyType::None;
  // Its key in the dictionary and the JSON text.
  std::string KeyName;
  // The element type of a list kind (the element class for ListModel); none otherwise.
  std::optional<std::type_index> FirstGenericType;
  // The DefaultValueAttribute's value, or empty.
  std::any DefaultValue;
};

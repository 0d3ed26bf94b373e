// The generic mapping between a model and its dictionary, driven by the stored properties its
// class declares.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data_service/model/BaseModel.h"
#include "data_service/json/JsonValue.h"
#include "data_service/model/ModelProperty.h"

// Stateless apart from `typeCache`, the process-wide map from model class to its description,
// filled on first use of each class under a lock and never cleared; a description is read-only
// once stored, so any number of threads may map models at once.
class ModelParser {
 public:
  ModelParser() = delete;

  // Sets every stored property of `obj` (of its actual class) from `dict`, which may be null.
  // Either every property is set or, on an error, none is. Throws std::invalid_argument for a
  // mistyped DefaultValueAttribute, and the errors of the strict list reads (Parser).
  static void ParseDict(BaseModel& obj, const JsonDict* dict);
  // One entry per stored property of the object's actual class. Throws std::invalid_argument when
  // two properties share a key.
  static JsonDict GetDict(const BaseModel& obj);

  // The stored properties of the object's actual class in declaration order, inherited first.
  static const std::vector<ModelProperty>& GetModelProperties(const BaseModel& obj);

 private:
  static std::string LowerCaseFirstCharacter(std::string_view str);
};

// Base of every model the data service stores: a record identified by its string Id.
#pragma once

#include <string>

#include "data_service/model/BaseModel.h"

// Id is the row key in storage and is also written into the model's own JSON like any other
// property. A stored model class also declares `static std::string_view ClassName()` (its table
// name) and has a public constructor without arguments; see ModelClass.h.
class Model : public BaseModel {
 public:
  Model() = default;

  const std::string& Id() const { return id; }
  void SetId(std::string value) { id = std::move(value); }

 protected:
  Model(const Model&) = default;
  Model(Model&&) = default;
  Model& operator=(const Model&) = default;
  Model& operator=(Model&&) = default;

  void DescribeProperties(PropertyTable& table) const override;

 private:
  std::string id;
};

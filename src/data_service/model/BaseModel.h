// Root of every stored record: maps itself to and from a dictionary, by default through the
// properties its class declares (ModelParser).
#pragma once

#include "data_service/json/JsonValue.h"

class PropertyTable;

// The data service and the list and model conversions always go through these virtual
// operations, so a class may map itself by hand by overriding ParseDict and GetDict.
class BaseModel {
 public:
  BaseModel() = default;
  virtual ~BaseModel() = default;

  // Sets every stored property from `dict`; a missing key (or a null `dict`) resets the property
  // to its default. Throws when a list holds an element of the wrong type.
  virtual void ParseDict(const JsonDict* dict);
  // A new dictionary with one entry per stored property. Throws when two properties share a key.
  virtual JsonDict GetDict() const;

 protected:
  // Copied only as part of a derived object, never sliced into a bare base.
  BaseModel(const BaseModel&) = default;
  BaseModel(BaseModel&&) = default;
  BaseModel& operator=(const BaseModel&) = default;
  BaseModel& operator=(BaseModel&&) = default;

  // Declares the stored properties of this class. An override calls its base class's version
  // first, so inherited properties come first. Read once per class; must not depend on the
  // object's state.
  virtual void DescribeProperties(PropertyTable& table) const;

 private:
  friend class ModelParser;
};

// The kinds of stored property a model can have; anything else is not stored.
#pragma once

#include <cstdint>

enum class PropertyType : int32_t {
  None = 0,  // never the kind of a stored property
  Int = 1,
  Long = 2,
  String = 3,
  Bool = 4,
  Float = 5,
  Double = 6,
  Enum = 7,
  Model = 8,  // a class strictly derived from BaseModel, held as std::shared_ptr (null allowed)
  ListInt = 9,
  ListLong = 10,
  ListString = 11,
  ListBool = 12,
  ListFloat = 13,
  ListDouble = 14,
  ListModel = 15,  // std::vector of std::shared_ptr to a class strictly derived from BaseModel
};

const char* ToString(PropertyType type);

/*
 * Turns a property kind into its enumerator's name as a constant string, which the caller must not
 * free.
 */
#include "data_service/model/PropertyType.h"

const char* ToString(PropertyType type) {
  switch (type) {
    case PropertyType::None: return "None";
    case PropertyType::Int: return "Int";
    case PropertyType::Long: return "Long";
    case PropertyType::String: return "String";
    case PropertyType::Bool: return "Bool";
    case PropertyType::Float: return "Float";
    case PropertyType::Double: return "Double";
    case PropertyType::Enum: return "Enum";
    case PropertyType::Model: return "Model";
    case PropertyType::ListInt: return "ListInt";
    case PropertyType::ListLong: return "ListLong";
    case PropertyType::ListString: return "ListString";
    case PropertyType::ListBool: return "ListBool";
    case PropertyType::ListFloat: return "ListFloat";
    case PropertyType::ListDouble: return "ListDouble";
    case PropertyType::ListModel: return "ListModel";
  }
  // Reached only by a number outside the enumerators, such as 16 cast to PropertyType. The switch
  // has no default case, so a compiler that checks switches can report a kind added without a
  // name.
  return "?";
}

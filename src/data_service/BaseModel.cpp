/*
 * Passes the model itself to ModelParser for conversion from and to a JSON dictionary, and
 * describes no properties by default.
 */
#include "data_service/BaseModel.h"

#include "data_service/ModelParser.h"
#include "data_service/PropertyTable.h"

void BaseModel::ParseDict(const JsonDict* dict) { ModelParser::ParseDict(*this, dict); }

JsonDict BaseModel::GetDict() const { return ModelParser::GetDict(*this); }

void BaseModel::DescribeProperties(PropertyTable&) const {}

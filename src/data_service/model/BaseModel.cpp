/*
 * Forwards both mapping directions to ModelParser, which calls back into DescribeProperties; the
 * base itself declares no properties.
 */
#include "data_service/model/BaseModel.h"

#include "data_service/model/ModelParser.h"
#include "data_service/model/PropertyTable.h"

void BaseModel::ParseDict(const JsonDict* dict) { ModelParser::ParseDict(*this, dict); }

JsonDict BaseModel::GetDict() const { return ModelParser::GetDict(*this); }

void BaseModel::DescribeProperties(PropertyTable&) const {}

/*
 * Declares Id after the base's properties and before those of derived classes.
 */
#include "data_service/model/Model.h"

#include "data_service/model/PropertyTable.h"

void Model::DescribeProperties(PropertyTable& table) const {
  BaseModel::DescribeProperties(table);
  table.Add("Id", &Model::Id, &Model::SetId);
}

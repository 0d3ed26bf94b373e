/*
 * Puts Id after the properties that BaseModel describes, keeping that order.
 */
#include "data_service/Model.h"

#include "data_service/PropertyTable.h"

void Model::DescribeProperties(PropertyTable& table) const {
  BaseModel::DescribeProperties(table);
  table.Add("Id", &Model::Id, &Model::SetId);
}

/*
 * Describes the base model's properties first, then adds the stage id list through its accessors.
 */
#include "game/data/MasterStageGroup.h"

#include "data_service/model/PropertyTable.h"

void MasterStageGroup::DescribeProperties(PropertyTable& table) const {
  Model::DescribeProperties(table);
  table.Add("ListStageId", &MasterStageGroup::ListStageId, &MasterStageGroup::SetListStageId);
}

/*
 * Describes the base model's properties first, then adds TargetScore through its accessors.
 */
#include "game/data/MasterStage.h"

#include "data_service/model/PropertyTable.h"

void MasterStage::DescribeProperties(PropertyTable& table) const {
  Model::DescribeProperties(table);
  table.Add("TargetScore", &MasterStage::TargetScore, &MasterStage::SetTargetScore);
}

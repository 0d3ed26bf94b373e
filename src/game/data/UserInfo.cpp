/*
 * Adds PlayCount to the property table after the properties of the base Model.
 */
#include "game/data/UserInfo.h"

#include "data_service/model/PropertyTable.h"

void UserInfo::DescribeProperties(PropertyTable& table) const {
  Model::DescribeProperties(table);
  table.Add("PlayCount", &UserInfo::PlayCount, &UserInfo::SetPlayCount);
}

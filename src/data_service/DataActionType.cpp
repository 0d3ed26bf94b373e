/*
 * Gives each kind of request its enumerator's name as text; the strings are literals, so the
 * caller never frees them.
 */
#include "data_service/DataActionType.h"

const char* ToString(DataActionType type) {
  switch (type) {
    case DataActionType::Init: return "Init";
    case DataActionType::InitCache: return "InitCache";
    case DataActionType::OpenConnection: return "OpenConnection";
    case DataActionType::Get: return "Get";
    case DataActionType::GetAll: return "GetAll";
    case DataActionType::GetOne: return "GetOne";
    case DataActionType::Put: return "Put";
    case DataActionType::Delete: return "Delete";
    case DataActionType::CloseConnection: return "CloseConnection";
    case DataActionType::BeginTransaction: return "BeginTransaction";
    case DataActionType::EndTransaction: return "EndTransaction";
  }
  // Reached only by a value outside the enumeration, such as 11 cast to the type.
  return "?";
}

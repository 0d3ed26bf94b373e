// The kinds of request a data service queues for its worker.
#pragma once

#include <cstdint>

enum class DataActionType : int32_t {
  Init = 0,
  InitCache = 1,
  OpenConnection = 2,
  Get = 3,
  GetAll = 4,
  GetOne = 5,
  Put = 6,
  Delete = 7,
  CloseConnection = 8,
  BeginTransaction = 9,
  EndTransaction = 10,
};

const char* ToString(DataActionType type);

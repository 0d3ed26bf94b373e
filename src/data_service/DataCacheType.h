// Whether a data service keeps a model class's whole table in memory.
#pragma once

#include <cstdint>

enum class DataCacheType : int32_t {
  None = 0,  // reads go to storage only
  All = 1,   // every row held in memory, answered at once on the main thread
};

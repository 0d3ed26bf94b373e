// One model class registered with a data service: its class, its cache kind and its cache.
#pragma once

#include "data_service/DataCacheType.h"
#include "data_service/model/ModelTypeInfo.h"
#include "data_service/internal/ModelCache.h"

namespace DataServiceInternal {

// The cache is made empty with the registration and never replaced; registering the class again
// makes a new ModelInfo, and so a new, empty cache.
class ModelInfo {
 public:
  ModelInfo(const ::ModelTypeInfo& type, DataCacheType cacheType) : ModelType(&type), CacheType(cacheType) {}

  const ::ModelTypeInfo* ModelType;
  DataCacheType CacheType;
  ModelCache Cache;
};

}  // namespace DataServiceInternal

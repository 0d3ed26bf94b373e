// The service of one database, declared by the database's own class: class UserData : public
// DataService<UserData> {}.
#pragma once

#include "data_service/IDataService.h"
#include "data_service/internal/DataServiceCore.h"

// TClass is the database class itself, with a public constructor without arguments. Its
// Instance is made on first use and kept for the whole process. Main thread only.
template <class TClass>
class DataService : public DataServiceInternal::DataServiceCore {
 public:
  static IDataService& Instance() {
    static TClass instance;
    return instance;
  }

 protected:
  DataService() = default;
  using DataServiceInternal::DataServiceCore::DataServiceCore;
};

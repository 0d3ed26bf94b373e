// A fresh data folder per test, the game's start-up data path run over it, and packaged master
// databases written with plain SQLite.
#pragma once

#include "TempFolder.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "data_service/IDataService.h"

namespace gamedatatest {

struct GroupRow {
  std::string id;
  std::vector<std::string> stageIds;
};
struct StageRow {
  std::string id;
  int targetScore;
};

using ScratchFolder = testsupport::TempFolder;

// Writes a master database as the data service stores one: a table per model class with the
// columns Id and Value, the value being the model's JSON text.
void WriteMasterDatabase(const std::string& file, const std::vector<GroupRow>& groups,
                         const std::vector<StageRow>& stages);

// Every row of `table` in the SQLite file, Id to Value, read with plain SQLite; throws when the
// file or the table cannot be read.
std::map<std::string, std::string> ReadTable(const std::string& file, const std::string& table);

// Counts the change events of one model class on one database while alive.
template <ModelClass T>
class ChangeCounter {
 public:
  explicit ChangeCounter(IDataService& service)
      : service(service), listener(service.OnDataChange<T>([this](std::shared_ptr<T>) { ++count; })) {}
  ~ChangeCounter() { service.RemoveListener(listener); }
  ChangeCounter(const ChangeCounter&) = delete;
  ChangeCounter& operator=(const ChangeCounter&) = delete;

  int count = 0;

 private:
  IDataService& service;
  IDataService::Listener listener;
};

// Each test gets its own data folder (so its own databases and settings store) and, by default,
// the packaged assets of the build. Both databases are closed after every test: the data
// services live for the whole process.
class GameDataTest : public testsupport::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Packages this master database instead of the build's.
  void PackageMaster(const std::vector<GroupRow>& groups, const std::vector<StageRow>& stages);
  // The start-up data path; true once it has called back.
  bool StartData();
  // Closes both databases and waits until they are.
  void CloseData();
  // Closes the databases, saves the settings and replaces the engine, as quitting and starting
  // the game again would; the data folder stays.
  void Restart();
  // Steps the engine until the worker's results are in; false on time-out.
  bool Pump(const std::function<bool()>& condition);

  ScratchFolder data;
  ScratchFolder assets;
  std::string buildAssetsPath;
};

}  // namespace gamedatatest

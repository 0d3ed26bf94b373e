// Building a database for the package: success only when every write is stored and no error
// came back, however late it reaches the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "GameDataFixture.h"
#include "data_service/DataService.h"
#include "engine/platform/Paths.h"
#include "game/data/MasterDataBuild.h"

namespace gamedatatest {
namespace {

class Row : public Model {
 public:
  static std::string_view ClassName() { return "Row"; }
};

// Registered only once the database is open, so it has no table and its writes fail on the worker.
class Late : public Model {
 public:
  static std::string_view ClassName() { return "Late"; }
};

class BuildDb : public DataService<BuildDb> {
 public:
  BuildDb() = default;
};

template <class T>
std::shared_ptr<T> Make(const std::string& id) {
  auto m = std::make_shared<T>();
  m->SetId(id);
  return m;
}

class MasterDataBuildTest : public testsupport::EngineTest {
 protected:
  MasterDataBuildTest() { engine::Paths::SetPersistentDataPath(folder.path()); }
  ~MasterDataBuildTest() override { engine::Paths::SetPersistentDataPath(""); }

  ScratchFolder folder;
};

TEST_F(MasterDataBuildTest, SucceedsOnlyWhenNoErrorComesBackBeforeOrAfterTheClose) {
  struct Case {
    const char* name;
    std::function<void(BuildDb&)> write;
    bool ok;
  };
  const Case cases[] = {
      {"clean writes", [](BuildDb& db) { db.Put<Row>(Make<Row>("a")); }, true},
      {"a failed write, reported before the close completes",
       [](BuildDb& db) {
         db.RegistModel<Late>(DataCacheType::None);
         db.Put<Late>(Make<Late>("x"));
         db.Put<Row>(Make<Row>("a"));
       },
       false},
      // The worker has finished and gone idle, its error still on the way to the main thread:
      // the close then completes at once, ahead of the error.
      {"a failed write whose error arrives after the close",
       [](BuildDb& db) {
         db.RegistModel<Late>(DataCacheType::None);
         db.Put<Late>(Make<Late>("x"));
         const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         while (db.IsBusy() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
       },
       false},
      {"a write step that throws", [](BuildDb&) { throw std::runtime_error("no stages"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogRecorder log;
    BuildDb db;
    db.RegistModel<Row>(DataCacheType::None);
    const std::string name = std::string("Build") + std::to_string(&c - cases);
    const bool ok = MasterDataBuild::Run(
        engine(), db, name, [&] { c.write(db); }, std::chrono::seconds(10));
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(log.Contains("Building the database " + name + " failed"), !c.ok);
    if (c.ok) {
      EXPECT_EQ(ReadTable(folder.File(name), "Row").size(), 1u);
    }
  }
}

}  // namespace
}  // namespace gamedatatest

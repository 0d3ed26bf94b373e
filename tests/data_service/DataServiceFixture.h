// Fixtures for data service tests: models, a store that records what it is asked, and a fresh
// service over a database file in a temporary folder, with every event it sends written down.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "StoreTestSupport.h"
#include "WorkerPump.h"
#include "data_service/DataService.h"
#include "data_service/model/PropertyTable.h"
#include "data_service/internal/DataConnection.h"
#include "engine/platform/Paths.h"

namespace dstest {

class Note : public Model {
 public:
  static std::string_view ClassName() { return "Note"; }
  static std::shared_ptr<Note> Make(std::string id, std::string text, int count = 0) {
    auto n = std::make_shared<Note>();
    n->SetId(std::move(id));
    n->SetText(std::move(text));
    n->SetCount(count);
    return n;
  }
  const std::string& Text() const { return text; }
  void SetText(std::string value) { text = std::move(value); }
  int Count() const { return count; }
  void SetCount(int value) { count = value; }

 protected:
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    table.Add("Text", &Note::Text, &Note::SetText).Add("Count", &Note::Count, &Note::SetCount);
  }

 private:
  std::string text;
  int count = 0;
};

// Two properties under one key: every write of it fails.
class Clash : public Model {
 public:
  static std::string_view ClassName() { return "Clash"; }
  int A() const { return a; }
  void SetA(int value) { a = value; }

 protected:
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    table.Add("A", &Clash::A, &Clash::SetA).Add("B", &Clash::A, &Clash::SetA, KeyNameAttribute("A"));
  }

 private:
  int a = 0;
};

// A strict list: a stored element that is not a number fails the read.
class Tally : public Model {
 public:
  static std::string_view ClassName() { return "Tally"; }
  const std::vector<int>& Values() const { return values; }
  void SetValues(std::vector<int> value) { values = std::move(value); }

 protected:
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    table.Add("Values", &Tally::Values, &Tally::SetValues);
  }

 private:
  std::vector<int> values;
};

// Registered without a cache in the tests.
class Plain : public Model {
 public:
  static std::string_view ClassName() { return "Plain"; }
};

// Never registered.
class Stray : public Model {
 public:
  static std::string_view ClassName() { return "Stray"; }
};

// The real store, with a trace of the calls that reach SQLite. Written by the worker, read by
// the test after a completion has come back, which orders the two.
class RecordingConnection : public DataServiceInternal::DataConnection {
 public:
  std::vector<std::string> Calls() const {
    std::lock_guard lock(mutex);
    return calls;
  }
  int Count(const std::string& call) const {
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  void BeginTransaction() override {
    Record("BEGIN");
    DataConnection::BeginTransaction();
  }
  void EndTransaction() override {
    Record("END");
    DataConnection::EndTransaction();
  }
  void RollbackTransaction() override {
    Record("ROLLBACK");
    DataConnection::RollbackTransaction();
  }
  void Insert(const std::string& table, const std::string& id, const std::string& value) override {
    Record("Insert " + table + " " + id);
    DataConnection::Insert(table, id, value);
  }
  void Update(const std::string& table, const std::string& id, const std::string& value) override {
    Record("Update " + table + " " + id);
    DataConnection::Update(table, id, value);
  }
  void Delete(const std::string& table, const std::string& id) override {
    Record("Delete " + table + " " + id);
    DataConnection::Delete(table, id);
  }

 private:
  void Record(std::string call) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
  }
  mutable std::mutex mutex;
  std::vector<std::string> calls;
};

class TestDb : public DataService<TestDb> {
 public:
  TestDb() = default;
  explicit TestDb(std::unique_ptr<DataServiceInternal::IDataConnection> c) : DataService(std::move(c)) {}
};

// A fresh engine, folder and service per test; `db` is used through its interface, as the
// game uses a database's Instance.
class DataServiceTest : public testsupport::EngineTest {
 protected:
  DataServiceTest() {
    engine::Paths::SetPersistentDataPath(folder.path());
    auto recording = std::make_unique<RecordingConnection>();
    trace = recording.get();
    service = std::make_unique<TestDb>(std::move(recording));
    db = service.get();
  }
  ~DataServiceTest() override {
    service.reset();  // waits for the worker before the folder goes
    engine::Paths::SetPersistentDataPath("");
  }

  std::string DbPath() const { return folder.File("TestDb"); }

  // Registers the usual classes, opens the database and waits for Init's completion.
  void Open() {
    db->RegistModel<Note>(DataCacheType::All);
    db->RegistModel<Clash>(DataCacheType::All);
    db->RegistModel<Tally>(DataCacheType::All);
    db->RegistModel<Plain>(DataCacheType::None);
    bool ready = false;
    db->Init("TestDb", [&] { ready = true; });
    ASSERT_TRUE(Pump([&] { return ready; }));
  }

  // Steps frames until `condition` holds, giving the worker time between them.
  bool Pump(const std::function<bool()>& condition) { return testsupport::PumpUntil(condition); }
  // Runs every request made so far to its completion: a read changes nothing and completes in
  // queue order.
  void Drain() {
    bool done = false;
    db->Get<Note>("(drain)", [&](std::shared_ptr<Note>) { done = true; });
    ASSERT_TRUE(Pump([&] { return done; }));
  }

  // Writes down every event of the Note class and every error, in arrival order.
  void RecordEvents() {
    db->OnDataAdd<Note>([this](std::shared_ptr<Note> n) { events.push_back("Add " + Describe(n)); });
    db->OnDataChange<Note>([this](std::shared_ptr<Note> n) { events.push_back("Change " + Describe(n)); });
    db->OnDataDelete<Note>([this](std::string id) { events.push_back("Delete " + id); });
    db->OnError([this](ErrorInfo e) {
      errors.push_back(e);
      events.push_back("Error");
    });
  }
  static std::string Describe(const std::shared_ptr<Note>& n) { return n ? n->Id() + "=" + n->Text() : "none"; }

  testsupport::LogRecorder log;
  storetest::TempFolder folder;
  RecordingConnection* trace = nullptr;
  std::unique_ptr<TestDb> service;
  IDataService* db = nullptr;
  std::vector<std::string> events;
  std::vector<ErrorInfo> errors;
};

}  // namespace dstest

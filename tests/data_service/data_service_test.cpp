// The data service core: queue order, completions and events, cache, transactions, errors, on
// real database files in a temporary folder.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DataServiceFixture.h"
#include "data_service/DataActionType.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"

using dstest::Clash;
using dstest::DataServiceTest;
using dstest::Note;
using dstest::Plain;
using dstest::Stray;
using dstest::Tally;

TEST_F(DataServiceTest, APutThenAGetOfTheSameIdCompleteInOrderWithTheNewModel) {
  Open();
  RecordEvents();
  db->OnDataChange<Note>("n1", [this](std::shared_ptr<Note> n) { events.push_back("Change_n1 " + Describe(n)); });
  Drain();  // the listener's first call, with the stored state
  ASSERT_EQ(events, (std::vector<std::string>{"Change_n1 none"}));
  events.clear();

  auto note = Note::Make("n1", "hello");
  db->Put<Note>(note, [this] { events.push_back("put done"); });
  std::shared_ptr<Note> read;
  db->Get<Note>("n1", [&](std::shared_ptr<Note> n) {
    read = n;
    events.push_back("get " + Describe(n));
  });
  EXPECT_TRUE(events.empty());  // nothing completes on the caller's turn
  ASSERT_TRUE(Pump([&] { return events.size() == 5; }));
  EXPECT_EQ(events, (std::vector<std::string>{"put done", "Add n1=hello", "Change n1=hello", "Change_n1 n1=hello",
                                              "get n1=hello"}));
  EXPECT_NE(read, note);  // reads from storage hand out new objects

  events.clear();
  note->SetText("again");
  db->Put<Note>(note);
  Drain();
  EXPECT_EQ(events, (std::vector<std::string>{"Change n1=again", "Change_n1 n1=again"}));  // no Add for a known id
}

TEST_F(DataServiceTest, ADeleteCompletesWithDeleteThenChangesToNoneEvenWithoutARow) {
  Open();
  db->Put<Note>(Note::Make("n1", "x"));
  Drain();
  RecordEvents();
  db->OnDataChange<Note>("n1", [this](std::shared_ptr<Note> n) { events.push_back("Change_n1 " + Describe(n)); });
  Drain();
  events.clear();

  db->Delete<Note>("n1", [this] { events.push_back("delete done"); });
  db->Delete<Note>("never", [this] { events.push_back("delete done"); });
  ASSERT_TRUE(Pump([&] { return events.size() == 7; }));
  EXPECT_EQ(events, (std::vector<std::string>{"delete done", "Delete n1", "Change none", "Change_n1 none",
                                              "delete done", "Delete never", "Change none"}));
  storetest::RawDb raw(DbPath());
  EXPECT_EQ(raw.Scalar("SELECT COUNT(*) FROM Note"), "0");
}

TEST_F(DataServiceTest, TheCacheAnswersAtOnceBeforeStorageHasTheWrite) {
  Open();
  EXPECT_EQ(db->GetOne<Note>(), nullptr);
  EXPECT_TRUE(db->GetAll<Note>().empty());

  auto a = Note::Make("a", "1");
  db->Put<Note>(a);
  EXPECT_EQ(db->Get<Note>("a"), a);  // the very object, before the worker wrote it
  db->Put<Note>(Note::Make("b", "2"));
  db->Delete<Note>("a");
  EXPECT_EQ(db->Get<Note>("a"), nullptr);
  ASSERT_EQ(db->GetAll<Note>().size(), 1u);
  EXPECT_EQ(db->GetOne<Note>()->Id(), "b");
  Drain();

  db->RegistModel<Note>(DataCacheType::All);  // registering again starts an empty cache
  EXPECT_TRUE(db->GetAll<Note>().empty());
}

TEST_F(DataServiceTest, AClassWithoutACacheLogsOnEveryCacheRead) {
  Open();
  auto p = std::make_shared<Plain>();
  p->SetId("p1");
  db->Put<Plain>(p);
  Drain();
  EXPECT_EQ(db->Get<Plain>("p1"), nullptr);
  EXPECT_EQ(db->GetOne<Plain>(), nullptr);
  EXPECT_TRUE(db->GetAll<Plain>().empty());
  EXPECT_EQ(log.Count("Model Plain does not setting cache"), 3);

  std::shared_ptr<Plain> stored;
  db->Get<Plain>("p1", [&](std::shared_ptr<Plain> m) { stored = m; });
  ASSERT_TRUE(Pump([&] { return stored != nullptr; }));
  EXPECT_EQ(stored->Id(), "p1");
}

TEST_F(DataServiceTest, InitFillsTheCachesFromTheFileAsStoredSkippingRowsWithoutAValue) {
  {
    storetest::RawDb raw(DbPath());
    raw.Exec("CREATE TABLE Note (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id))");
    raw.Exec(
        R"(INSERT INTO Note VALUES ('x'' OR ''1''=''1', '{"Id":"x'' OR ''1''=''1","Text":"O''Brien","Count":3}'))");
    raw.Exec("INSERT INTO Note VALUES ('empty', '')");
    raw.Exec("INSERT INTO Note VALUES ('null', NULL)");
    raw.Exec(R"(INSERT INTO Note VALUES ('noId', '{"Text":"t"}'))");
  }
  Open();
  auto sneaky = db->Get<Note>("x' OR '1'='1");
  ASSERT_NE(sneaky, nullptr);
  EXPECT_EQ(sneaky->Id(), "x' OR '1'='1");
  EXPECT_EQ(sneaky->Text(), "O'Brien");
  EXPECT_EQ(sneaky->Count(), 3);
  EXPECT_EQ(db->Get<Note>("empty"), nullptr);
  EXPECT_EQ(db->Get<Note>("null"), nullptr);
  ASSERT_NE(db->Get<Note>("noId"), nullptr);
  EXPECT_EQ(db->Get<Note>("noId")->Id(), "");  // the model's Id comes from its text
  // Rows without a value hold no model: each is skipped with a log line naming it, so the
  // cache never hands out an empty entry.
  auto all = db->GetAll<Note>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NE(all[0], nullptr);
  EXPECT_NE(all[1], nullptr);
  Step();  // worker log lines arrive through the dispatcher
  for (const char* id : {"empty", "null"}) {
    EXPECT_EQ(log.Count(std::string("Skipped row ") + id + " of table Note"), 1) << id;
  }

  std::vector<std::shared_ptr<Note>> fromStorage;
  bool done = false;
  db->GetAll<Note>([&](std::vector<std::shared_ptr<Note>> list) {
    fromStorage = list;
    done = true;
  });
  ASSERT_TRUE(Pump([&] { return done; }));
  ASSERT_EQ(fromStorage.size(), 4u);
  EXPECT_EQ(fromStorage[0]->Text(), "O'Brien");
  EXPECT_EQ(fromStorage[1], nullptr);
}

// A row whose value is JSON but no object (or no JSON at all) holds no model. Read as one of
// defaults it would be handed out first in place of the good row after it, with an empty id.
TEST_F(DataServiceTest, ARowThatIsNotAnObjectIsLoggedAndNeverStandsInForAReadableOne) {
  struct Case {
    const char* name;
    std::string value;
  };
  const Case cases[] = {
      {"text", "not json"},  {"a number", "42"}, {"an array", "[1,2,3]"},
      {"a string", "\"x\""}, {"null", "null"},   {"a deep array", std::string(200000, '[') + std::string(200000, ']')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      storetest::RawDb raw(DbPath());
      raw.Exec("DROP TABLE IF EXISTS Note");
      raw.Exec("CREATE TABLE Note (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id))");
      sqlite3_stmt* insert = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(raw.handle(), "INSERT INTO Note VALUES ('bad', ?)", -1, &insert, nullptr),
                SQLITE_OK);
      sqlite3_bind_text(insert, 1, c.value.data(), static_cast<int>(c.value.size()), SQLITE_TRANSIENT);
      ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
      sqlite3_finalize(insert);
      raw.Exec(R"(INSERT INTO Note VALUES ('good', '{"Id":"good","Text":"kept","Count":2}'))");
    }
    log.Clear();
    Open();
    EXPECT_EQ(db->Get<Note>("bad"), nullptr);
    ASSERT_NE(db->GetOne<Note>(), nullptr);
    EXPECT_EQ(db->GetOne<Note>()->Id(), "good");
    ASSERT_EQ(db->GetAll<Note>().size(), 1u);

    std::shared_ptr<Note> one, byId = Note::Make("(unset)", "");
    std::vector<std::shared_ptr<Note>> all;
    int calls = 0;
    db->GetOne<Note>([&](std::shared_ptr<Note> n) { one = n, ++calls; });
    db->Get<Note>("bad", [&](std::shared_ptr<Note> n) { byId = n, ++calls; });
    db->GetAll<Note>([&](std::vector<std::shared_ptr<Note>> list) { all = list, ++calls; });
    ASSERT_TRUE(Pump([&] { return calls == 3; }));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Text(), "kept");
    EXPECT_EQ(byId, nullptr);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], nullptr);
    EXPECT_EQ(all[1]->Id(), "good");
    Step();  // worker log lines arrive through the dispatcher
    EXPECT_GE(log.Count("Skipped row bad of table Note: its Value is not a JSON object"), 1);

    bool closed = false;
    db->CloseConnection([&] { closed = true; });
    ASSERT_TRUE(Pump([&] { return closed; }));
  }
}

// A second Init fills the caches from the file as it is now: a row deleted behind the
// service's back in between is gone from the cache too.
TEST_F(DataServiceTest, AnotherInitFillsTheCachesAfresh) {
  Open();
  db->Put<Note>(Note::Make("a", "1"));
  db->Put<Note>(Note::Make("b", "2"));
  bool closed = false;
  db->CloseConnection([&] { closed = true; });
  ASSERT_TRUE(Pump([&] { return closed; }));
  storetest::RawDb(DbPath()).Exec("DELETE FROM Note WHERE Id = 'b'");
  bool ready = false;
  db->Init("TestDb", [&] { ready = true; });
  ASSERT_TRUE(Pump([&] { return ready; }));
  EXPECT_NE(db->Get<Note>("a"), nullptr);
  EXPECT_EQ(db->Get<Note>("b"), nullptr);
  EXPECT_EQ(db->GetAll<Note>().size(), 1u);
}

TEST_F(DataServiceTest, IdsAndTextsWithQuotesSurviveARoundTripThroughStorage) {
  Open();
  const std::string sneaky = "x' OR '1'='1";
  db->Put<Note>(Note::Make(sneaky, "it's \"quoted\" \\ and ' OR 1=1 --"));
  db->Put<Note>(Note::Make("other", "o"));
  std::shared_ptr<Note> back;
  db->Get<Note>(sneaky, [&](std::shared_ptr<Note> n) { back = n; });
  ASSERT_TRUE(Pump([&] { return back != nullptr; }));
  EXPECT_EQ(back->Id(), sneaky);
  EXPECT_EQ(back->Text(), "it's \"quoted\" \\ and ' OR 1=1 --");
  storetest::RawDb raw(DbPath());
  EXPECT_EQ(raw.Scalar("SELECT COUNT(*) FROM Note"), "2");
}

TEST_F(DataServiceTest, AsyncReadsOfNothingGiveNoneAndAnEmptyList) {
  Open();
  int calls = 0;
  std::shared_ptr<Note> one = Note::Make("sentinel", "");
  std::vector<std::shared_ptr<Note>> all{nullptr};
  db->Get<Note>("missing", [&](std::shared_ptr<Note> n) { one = n, ++calls; });
  db->GetAll<Note>([&](std::vector<std::shared_ptr<Note>> list) { all = list, ++calls; });
  ASSERT_TRUE(Pump([&] { return calls == 2; }));
  EXPECT_EQ(one, nullptr);
  EXPECT_TRUE(all.empty());
  std::shared_ptr<Note> any = Note::Make("sentinel", "");
  db->GetOne<Note>([&](std::shared_ptr<Note> n) { any = n, ++calls; });
  ASSERT_TRUE(Pump([&] { return calls == 3; }));
  EXPECT_EQ(any, nullptr);
  EXPECT_THROW(db->Get<Note>("a", IDataService::ModelCallback<Note>()), std::invalid_argument);
}

TEST_F(DataServiceTest, AnIdleCloseHappensAtOnceAndABusyOneAfterEarlierRequests) {
  Open();
  bool closed = false;
  db->CloseConnection([&] { closed = true; });
  EXPECT_TRUE(closed);  // before returning
  RecordEvents();
  db->Put<Note>(Note::Make("a", "1"));
  ASSERT_TRUE(Pump([&] { return errors.size() == 1; }));
  EXPECT_EQ(errors[0].Message(), "SQLite database is not open.");

  bool reopened = false;
  db->OpenConnection([&] { reopened = true; });
  ASSERT_TRUE(Pump([&] { return reopened; }));
  events.clear();
  std::vector<std::string> order;
  for (const char* id : {"b", "c"}) db->Put<Note>(Note::Make(id, id), [&order, id] { order.push_back(id); });
  closed = false;
  db->CloseConnection([&] {
    closed = true;
    order.push_back("closed");
  });
  EXPECT_FALSE(closed);
  ASSERT_TRUE(Pump([&] { return closed; }));
  EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "closed"}));
  storetest::RawDb raw(DbPath());
  EXPECT_EQ(raw.Scalar("SELECT COUNT(*) FROM Note"), "2");
}

TEST_F(DataServiceTest, AFailingActionSendsOneErrorAndLeavesTheRestAlone) {
  Open();
  RecordEvents();
  bool clashDone = false;
  auto clash = std::make_shared<Clash>();
  clash->SetId("c1");
  db->Put<Note>(Note::Make("a", "1"));
  db->Put<Clash>(clash, [&] { clashDone = true; });
  db->Put<Note>(Note::Make("b", "2"));
  Drain();
  EXPECT_EQ(events, (std::vector<std::string>{"Add a=1", "Change a=1", "Error", "Add b=2", "Change b=2"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_FALSE(clashDone);
  EXPECT_EQ(errors[0].DataAction->ActionType, DataActionType::Put);
  EXPECT_EQ(errors[0].DataAction->Type->Name, "Clash");
  EXPECT_EQ(errors[0].DataAction->Id, "c1");
  EXPECT_TRUE(log.Contains("Data action Put of Clash (id c1) failed: "));
  EXPECT_EQ(db->Get<Clash>("c1"), clash);  // the cache keeps what was asked for
}

TEST_F(DataServiceTest, NestedTransactionsReachStorageOnceAndCommitAtTheOuterEnd) {
  Open();
  const int beginsAtInit = trace->Count("BEGIN");
  db->EndTransaction();  // an end without a begin does nothing
  db->BeginTransaction();
  db->BeginTransaction();
  db->Put<Note>(Note::Make("a", "1"));
  bool innerEnded = false;
  db->EndTransaction([&] { innerEnded = true; });
  ASSERT_TRUE(Pump([&] { return innerEnded; }));
  storetest::RawDb raw(DbPath());
  EXPECT_EQ(raw.Scalar("SELECT COUNT(*) FROM Note"), "0");  // not committed yet
  bool outerEnded = false;
  db->EndTransaction([&] { outerEnded = true; });
  ASSERT_TRUE(Pump([&] { return outerEnded; }));
  EXPECT_EQ(raw.Scalar("SELECT COUNT(*) FROM Note"), "1");
  EXPECT_EQ(trace->Count("BEGIN") - beginsAtInit, 1);
  EXPECT_EQ(trace->Count("END"), beginsAtInit + 1);
}

TEST_F(DataServiceTest, AClassNeverRegisteredFailsOnTheCallerOrInStorage) {
  Open();
  RecordEvents();
  auto stray = std::make_shared<Stray>();
  EXPECT_THROW(db->Put<Stray>(stray), std::logic_error);
  EXPECT_THROW(db->Delete<Stray>("s"), std::logic_error);
  EXPECT_THROW(db->Get<Stray>("s"), std::logic_error);
  EXPECT_THROW(db->Put<Note>(nullptr), std::invalid_argument);
  bool read = false;
  db->Get<Stray>("s", [&](std::shared_ptr<Stray>) { read = true; });
  Drain();
  EXPECT_FALSE(read);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Message(), "no such table: Stray (SQLite code 1)");
}

TEST_F(DataServiceTest, AModelPutIsWrittenAsItWasWhenPut) {
  Open();
  auto note = Note::Make("a", "as put");
  db->Put<Note>(note);
  note->SetText("changed afterwards");  // the game may change a cached object at any time
  Drain();
  storetest::RawDb raw(DbPath());
  EXPECT_EQ(raw.Scalar("SELECT Value FROM Note WHERE Id = 'a'"), R"({"Id":"a","Text":"as put","Count":0})");
}

TEST_F(DataServiceTest, ListenersEndWithTheirHolderOrWhenRemoved) {
  Open();
  auto* holderObject = engine::SceneObject::Create("holder");
  auto* holder = holderObject->AddComponent<engine::Component>();
  int held = 0, loose = 0;
  db->OnDataAdd<Note>([&](std::shared_ptr<Note>) { ++held; }, holder);
  auto listener = db->OnDataAdd<Note>([&](std::shared_ptr<Note>) { ++loose; });
  db->Put<Note>(Note::Make("a", "1"));
  Drain();
  EXPECT_EQ(held, 1);
  holderObject->Destroy();
  Step();
  db->RemoveListener(listener);
  db->Put<Note>(Note::Make("b", "2"));
  Drain();
  EXPECT_EQ(held, 1);
  EXPECT_EQ(loose, 1);
}

// The first call of a one-id listener comes from a read that completes on a later frame; a
// holder destroyed before then must not be called back.
TEST_F(DataServiceTest, TheFirstReadOfAOneIdListenerSkipsAHolderDestroyedMeanwhile) {
  Open();
  db->Put<Note>(Note::Make("a", "1"));
  Drain();
  auto* goneObject = engine::SceneObject::Create("gone");
  auto* keptObject = engine::SceneObject::Create("kept");
  int gone = 0;
  std::vector<std::string> kept;
  db->OnDataChange<Note>(
      "a", [&](std::shared_ptr<Note>) { ++gone; }, goneObject->AddComponent<engine::Component>());
  db->OnDataChange<Note>(
      "a", [&](std::shared_ptr<Note> n) { kept.push_back(Describe(n)); },
      keptObject->AddComponent<engine::Component>());
  goneObject->DestroyNow();
  Drain();
  db->Put<Note>(Note::Make("a", "2"));
  Drain();
  EXPECT_EQ(gone, 0);
  EXPECT_EQ(kept, (std::vector<std::string>{"a=1", "a=2"}));
}

TEST_F(DataServiceTest, ACellThatIsNotTextFailsInitWithOneClearError) {
  {
    storetest::RawDb raw(DbPath());
    raw.Exec("CREATE TABLE Note (Id, Value)");  // made elsewhere, without types
    raw.Exec("INSERT INTO Note VALUES (42, '{}')");
  }
  RecordEvents();
  db->RegistModel<Note>(DataCacheType::All);
  bool ready = false;
  db->Init("TestDb", [&] { ready = true; });
  ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
  Step(3);
  EXPECT_FALSE(ready);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].DataAction->ActionType, DataActionType::InitCache);
  EXPECT_EQ(errors[0].Message(), "The Id cell of a row of table Note is not text");
}

TEST_F(DataServiceTest, AStoredRowThatDoesNotReadStopsTheFill) {
  {
    storetest::RawDb raw(DbPath());
    raw.Exec("CREATE TABLE Tally (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id))");
    raw.Exec(R"(INSERT INTO Tally VALUES ('good', '{"Id":"good","Values":[1,2]}'))");
    raw.Exec(R"(INSERT INTO Tally VALUES ('bad', '{"Id":"bad","Values":[1,"x"]}'))");
    raw.Exec(R"(INSERT INTO Tally VALUES ('late', '{"Id":"late","Values":[]}'))");
  }
  RecordEvents();
  db->RegistModel<Tally>(DataCacheType::All);
  bool ready = false;
  db->Init("TestDb", [&] { ready = true; });
  ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
  EXPECT_FALSE(ready);
  EXPECT_NE(db->Get<Tally>("good"), nullptr);
  EXPECT_EQ(db->Get<Tally>("late"), nullptr);
}

TEST_F(DataServiceTest, ACorruptFileGivesAClearErrorAndLaterRequestsFailCleanly) {
  std::ofstream(DbPath()) << std::string(8192, '#');
  RecordEvents();
  db->RegistModel<Note>(DataCacheType::All);
  bool ready = false;
  db->Init("TestDb", [&] { ready = true; });
  ASSERT_TRUE(Pump([&] { return errors.size() == 1; }));
  EXPECT_EQ(errors[0].DataAction->ActionType, DataActionType::Init);
  EXPECT_EQ(errors[0].Message(), "file is not a database (SQLite code 26)");
  bool read = false;
  db->GetAll<Note>([&](std::vector<std::shared_ptr<Note>>) { read = true; });
  ASSERT_TRUE(Pump([&] { return errors.size() == 2; }));
  EXPECT_FALSE(ready);
  EXPECT_FALSE(read);
}

// A failed Init rolls back the transaction it opened, so later writes commit on their own.
TEST_F(DataServiceTest, AFailedInitLeavesNoTransactionOpen) {
  class BadName : public Model {
   public:
    static std::string_view ClassName() { return "Bad Name"; }
  };
  storetest::RawDb raw(DbPath());
  raw.Exec("CREATE TABLE Note (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id))");
  RecordEvents();
  db->RegistModel<Note>(DataCacheType::All);
  db->RegistModel<BadName>(DataCacheType::None);
  db->Init("TestDb", [] {});
  ASSERT_TRUE(Pump([&] { return errors.size() == 1; }));
  EXPECT_EQ(trace->Calls(), (std::vector<std::string>{"BEGIN", "ROLLBACK"}));

  db->Put<Note>(Note::Make("a", "1"));
  Drain();
  EXPECT_EQ(raw.Scalar("SELECT Id FROM Note"), "a");  // committed at once, not held in a stale transaction
}

TEST(DataServiceLifetime, CompletionsOutlivingTheServiceDoNothing) {
  testsupport::LogRecorder log;
  storetest::TempFolder folder;
  engine::Engine engine;
  engine::Paths::SetPersistentDataPath(folder.path());
  auto db = std::make_unique<dstest::TestDb>();
  db->RegistModel<Note>(DataCacheType::All);
  bool ready = false;
  db->Init("TestDb", [&] { ready = true; });
  ASSERT_TRUE(testsupport::PumpUntil([&] { return ready; }));
  int events = 0;
  db->OnDataChange<Note>([&](std::shared_ptr<Note>) { ++events; });
  for (int i = 0; i < 20; ++i) db->Put<Note>(Note::Make(std::to_string(i), "x"));
  db.reset();  // waits for the worker; its completions are still queued for the main thread
  engine.RunFrames(3, 1.0f / 30.0f);
  EXPECT_EQ(events, 0);
  engine::Paths::SetPersistentDataPath("");
}

namespace {
class InstanceDb : public DataService<InstanceDb> {};
}  // namespace

TEST(DataServiceInstance, IsOneObjectOfTheDatabaseClassForTheProcess) {
  IDataService& first = InstanceDb::Instance();
  EXPECT_EQ(&first, &InstanceDb::Instance());
  EXPECT_NE(dynamic_cast<InstanceDb*>(&first), nullptr);
  EXPECT_NE(&first, &dstest::TestDb::Instance());
}

namespace {

// Holds the worker at the door of an insert until let go, and notes whether the connection was
// pointed elsewhere while the worker was held there.
class GatedConnection : public dstest::RecordingConnection {
 public:
  void Init(const std::string& path) override {
    if (held) initUnderWorker = true;
    RecordingConnection::Init(path);
  }
  void Insert(const std::string& table, const std::string& id, const std::string& value) override {
    {
      std::unique_lock lock(mutex);
      held = true;
      changed.notify_all();
      changed.wait(lock, [this] { return open; });
      held = false;
    }
    RecordingConnection::Insert(table, id, value);
  }
  bool WaitUntilHeld() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [this] { return held.load(); });
  }
  void LetGo() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }

  std::atomic<bool> held{false}, initUnderWorker{false};

 private:
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
};

// A service over a gated connection in a scratch data folder, with notes registered.
struct GatedService {
  GatedService() {
    engine::Paths::SetPersistentDataPath(folder.path());
    auto connection = std::make_unique<GatedConnection>();
    gate = connection.get();
    service = std::make_unique<dstest::TestDb>(std::move(connection));
    db = service.get();
    db->RegistModel<Note>(DataCacheType::All);
  }
  ~GatedService() { engine::Paths::SetPersistentDataPath(""); }

  storetest::TempFolder folder;
  GatedConnection* gate = nullptr;
  std::unique_ptr<dstest::TestDb> service;
  IDataService* db = nullptr;
};

}  // namespace

// Init on a service whose worker is inside a request waits its turn: the earlier write lands
// in the first file and the connection moves to the second only after it.
TEST(DataServiceInit, AnInitMadeWhileTheWorkerIsBusyWaitsItsTurn) {
  testsupport::LogRecorder log;
  engine::Engine engine;
  GatedService s;
  GatedConnection& gate = *s.gate;
  IDataService* db = s.db;
  std::vector<std::string> done;
  db->OnError([&](ErrorInfo e) { done.push_back("error " + e.Message()); });
  db->Init("First", [&] { done.push_back("first open"); });
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !done.empty(); }));

  db->Put<Note>(Note::Make("a", "1"), [&] { done.push_back("put a"); });
  ASSERT_TRUE(gate.WaitUntilHeld());
  db->Init("Second", [&] { done.push_back("second open"); });
  gate.LetGo();
  ASSERT_TRUE(testsupport::PumpUntil([&] { return done.size() >= 3; }));
  EXPECT_FALSE(gate.initUnderWorker) << "the connection moved while the worker was using it";
  EXPECT_EQ(done, (std::vector<std::string>{"first open", "put a", "second open"}));
  s.service.reset();  // waits for the worker
  EXPECT_EQ(storetest::RawDb(s.folder.File("First")).Scalar("SELECT Id FROM Note"), "a");
  EXPECT_EQ(storetest::RawDb(s.folder.File("Second")).Scalar("SELECT COUNT(*) FROM Note"), "0");
}

// The services outlive every engine. A request made on the engine that replaced another is
// answered there even while the worker is still busy with one made on the last engine; the
// answer to that one goes nowhere, since what asked for it is gone.
TEST(DataServiceEngines, ARequestIsAnsweredOnTheEngineItWasMadeOnAndNoOther) {
  testsupport::LogRecorder log;
  auto engine = std::make_unique<engine::Engine>();
  GatedService s;
  GatedConnection& gate = *s.gate;
  IDataService* db = s.db;
  bool opened = false;
  db->Init("First", [&] { opened = true; });
  ASSERT_TRUE(testsupport::PumpUntil([&] { return opened; }));

  bool put = false;
  db->Put<Note>(Note::Make("a", "1"), [&] { put = true; });
  ASSERT_TRUE(gate.WaitUntilHeld());
  engine.reset();  // quitting, the worker still inside the put
  engine = std::make_unique<engine::Engine>();
  bool closed = false;
  db->CloseConnection([&] { closed = true; });  // queued behind the put
  gate.LetGo();
  EXPECT_TRUE(testsupport::PumpUntil([&] { return closed; }));
  engine->Frame(0.0f);
  EXPECT_FALSE(put) << "answered on an engine that was not there when it was asked";
  s.service.reset();  // waits for the worker
  EXPECT_EQ(storetest::RawDb(s.folder.File("First")).Scalar("SELECT Id FROM Note"), "a");
}

namespace {

// Holds the worker at the door of the next existence check, once armed, until let go: a put
// queued behind a failing Init keeps the worker busy while that Init's error is handed over.
class HeldCheckConnection : public dstest::RecordingConnection {
 public:
  bool IsExist(const std::string& table, const std::string& id) override {
    {
      std::unique_lock lock(mutex);
      if (armed) {
        armed = false;
        held = true;
        changed.notify_all();
        changed.wait(lock, [this] { return !held; });
      }
    }
    return RecordingConnection::IsExist(table, id);
  }
  void Arm() {
    std::lock_guard lock(mutex);
    armed = true;
  }
  bool WaitUntilHeld() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [this] { return held; });
  }
  void LetGo() {
    std::lock_guard lock(mutex);
    held = false;
    changed.notify_all();
  }

 private:
  std::mutex mutex;
  std::condition_variable changed;
  bool armed = false;
  bool held = false;
};

}  // namespace

// An Init whose file cannot be opened reports its error and never its success, however the
// error and the worker meet: handed over in lockstep once the worker is idle, or while the
// worker is still busy with a request queued behind the Init. The error handler then does what
// start-up does with an unreadable file: closes, and opens a fresh one, which succeeds once.
TEST(DataServiceInit, AnInitWhoseOpenFailsReportsItsErrorAndNeverItsSuccess) {
  struct Case {
    const char* name;
    bool lockstep;
    bool busy;  // a put queued behind the Init holds the worker while the error is handed over
  };
  const Case cases[] = {
      {"handed over as it comes", false, false},
      {"handed over in lockstep", true, false},
      {"handed over while the worker is busy behind it", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogRecorder log;
    storetest::TempFolder folder;
    engine::Engine engine;
    engine::MainThread::SetLockstep(c.lockstep);
    engine::Paths::SetPersistentDataPath(folder.path());
    std::filesystem::create_directories(folder.File("Bad") + "/x");  // a folder where the file should be
    auto held = std::make_unique<HeldCheckConnection>();
    HeldCheckConnection& gate = *held;
    auto service = std::make_unique<dstest::TestDb>(std::move(held));
    IDataService* db = service.get();
    db->RegistModel<Note>(DataCacheType::All);
    std::vector<std::string> done;
    db->OnError([&](ErrorInfo e) {
      done.push_back(std::string("error ") + ToString(e.DataAction->ActionType));
      if (e.DataAction->ActionType != DataActionType::Init) return;
      db->CloseConnection([&] {
        done.push_back("closed");
        db->Init("Fresh", [&] { done.push_back("fresh open"); });
      });
    });

    if (c.busy) gate.Arm();
    db->Init("Bad", [&] { done.push_back("bad open"); });
    if (c.busy) {
      db->Put<Note>(Note::Make("a", "1"), [&] { done.push_back("put a"); });
      ASSERT_TRUE(gate.WaitUntilHeld());
      // The Init's error is posted; the worker is still inside the put behind it.
      ASSERT_TRUE(testsupport::PumpUntil([&] { return !done.empty(); }));
      gate.LetGo();
    }
    ASSERT_TRUE(
        testsupport::PumpUntil([&] { return std::find(done.begin(), done.end(), "fresh open") != done.end(); }));
    engine.Frame(0.0f);
    engine.Frame(0.0f);
    const std::vector<std::string> expected = c.busy ? std::vector<std::string>{"error Init", "error Put", "closed",
                                                                                "fresh open"}
                                                     : std::vector<std::string>{"error Init", "closed", "fresh open"};
    EXPECT_EQ(done, expected);
    EXPECT_TRUE(log.Contains("Data action Init failed"));
    service.reset();  // waits for the worker
    engine::MainThread::SetLockstep(false);
    engine::Paths::SetPersistentDataPath("");
  }
}

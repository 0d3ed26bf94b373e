// Throughput of the data service against plain SQLite, and the main-thread cost of one put.
//
// (a) 10,000 small models put through one batch, timed from the first put to the batch's
//     completion on the main thread; (b) the same rows written by plain SQLite with one
//     prepared insert inside one transaction. Both print rows per second; the ratio (a)/(b)
//     is printed at the end (target: at least 0.5). BM_PutMainThread is the caller's cost of one
//     Put: JSON text, cache update and enqueue (target: under 2 us).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "data_service/DataService.h"
#include "data_service/model/PropertyTable.h"
#include "data_service/internal/JsonWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace {

constexpr int kRows = 10000;

class Entry : public Model {
 public:
  static std::string_view ClassName() { return "Entry"; }
  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  int Score() const { return score; }
  void SetScore(int value) { score = value; }
  bool Done() const { return done; }
  void SetDone(bool value) { done = value; }

 protected:
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    table.Add("Name", &Entry::Name, &Entry::SetName)
        .Add("Score", &Entry::Score, &Entry::SetScore)
        .Add("Done", &Entry::Done, &Entry::SetDone);
  }

 private:
  std::string name;
  int score = 0;
  bool done = false;
};

class BenchDb : public DataService<BenchDb> {};

std::vector<std::shared_ptr<Entry>> MakeEntries(int count, const std::string& prefix) {
  std::vector<std::shared_ptr<Entry>> entries;
  entries.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto e = std::make_shared<Entry>();
    e->SetId(prefix + std::to_string(i));
    e->SetName("stage " + std::to_string(i));
    e->SetScore(i * 7);
    e->SetDone(i % 2 == 0);
    entries.push_back(std::move(e));
  }
  return entries;
}

// A fresh folder per measurement, so every run writes into an empty file.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "curveway-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

bool PumpUntil(engine::Engine& e, const bool& flag) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!flag) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    e.Frame(0.0f);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

double g_serviceRowsPerSecond = 0;
double g_plainRowsPerSecond = 0;
std::vector<double> g_putNanoseconds;  // one per repetition

void OpenService(engine::Engine& e, BenchDb& db, const Folder& folder) {
  engine::Paths::SetPersistentDataPath(folder.path.string());
  db.RegistModel<Entry>(DataCacheType::All);
  bool ready = false;
  IDataService& service = db;
  service.Init("BenchDb", [&] { ready = true; });
  if (!PumpUntil(e, ready)) throw std::runtime_error("Init did not complete");
}

// One round of (a): a fresh file, 10,000 puts through one batch, until the batch's completion
// has run on the main thread.
double ServiceBatchSeconds(engine::Engine& e, const std::vector<std::shared_ptr<Entry>>& entries) {
  Folder folder;
  BenchDb db;
  OpenService(e, db, folder);
  IDataService& service = db;
  const auto start = std::chrono::steady_clock::now();
  DataBatch batch = service.NewDataBatch();
  for (auto& entry : entries) batch.Put<Entry>(entry);
  bool done = false;
  batch.Execute([&] { done = true; });
  if (!PumpUntil(e, done)) throw std::runtime_error("the batch did not complete");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Check(int rc, sqlite3* db, int expected = SQLITE_OK) {
  if (rc != expected) throw std::runtime_error(sqlite3_errmsg(db));
}

// One round of (b): the same rows into a fresh file of the same table format.
double PlainSqliteSeconds(const std::vector<std::shared_ptr<Entry>>& entries, const std::vector<std::string>& texts) {
  Folder folder;
  sqlite3* db = nullptr;
  Check(sqlite3_open((folder.path / "Plain").c_str(), &db), db);
  Check(
      sqlite3_exec(db, "CREATE TABLE Entry (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id))", nullptr, nullptr, nullptr),
      db);
  const auto start = std::chrono::steady_clock::now();
  Check(sqlite3_exec(db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr), db);
  sqlite3_stmt* insert = nullptr;
  Check(sqlite3_prepare_v2(db, "INSERT INTO Entry (Id, Value) VALUES (?, ?)", -1, &insert, nullptr), db);
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& id = entries[i]->Id();
    sqlite3_bind_text(insert, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, texts[i].data(), static_cast<int>(texts[i].size()), SQLITE_STATIC);
    Check(sqlite3_step(insert), db, SQLITE_DONE);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Check(sqlite3_exec(db, "END TRANSACTION", nullptr, nullptr, nullptr), db);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  sqlite3_close(db);
  return seconds;
}

// The two alternate round by round, so that a busy machine slows both alike; each keeps its
// best round. The reported time is (a)'s.
void BM_BatchVersusPlainSqlite(benchmark::State& state) {
  engine::Engine e;
  auto entries = MakeEntries(kRows, "e");
  std::vector<std::string> texts;
  for (auto& entry : entries) texts.push_back(DataServiceInternal::JsonWriter::Write(entry->GetDict()));
  double bestService = 0, bestPlain = 0;
  for (auto _ : state) {
    bestPlain = std::max(bestPlain, kRows / PlainSqliteSeconds(entries, texts));
    const double seconds = ServiceBatchSeconds(e, entries);
    bestService = std::max(bestService, kRows / seconds);
    state.SetIterationTime(seconds);
  }
  g_serviceRowsPerSecond = bestService;
  g_plainRowsPerSecond = bestPlain;
  state.counters["service_rows_per_s"] = bestService;
  state.counters["plain_rows_per_s"] = bestPlain;
  state.counters["ratio"] = bestService / bestPlain;
}
BENCHMARK(BM_BatchVersusPlainSqlite)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

// The caller's side only: the worker drains on its own thread meanwhile.
void BM_PutMainThread(benchmark::State& state) {
  engine::Engine e;
  Folder folder;
  BenchDb db;
  OpenService(e, db, folder);
  IDataService& service = db;
  auto entries = MakeEntries(static_cast<int>(state.max_iterations), "p");
  size_t next = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) service.Put<Entry>(entries[next++]);
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                    static_cast<double>(next);
  g_putNanoseconds.push_back(ns);
  bool drained = false;
  service.EndTransaction([&] { drained = true; });
  PumpUntil(e, drained);
}
BENCHMARK(BM_PutMainThread)->Iterations(5000)->Repetitions(3)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEchoToStderr(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_serviceRowsPerSecond > 0 && g_plainRowsPerSecond > 0) {
    std::printf("data service batch: %.0f rows/s; plain SQLite: %.0f rows/s; ratio %.2f (target >= 0.5)\n",
                g_serviceRowsPerSecond, g_plainRowsPerSecond, g_serviceRowsPerSecond / g_plainRowsPerSecond);
  }
  if (!g_putNanoseconds.empty()) {
    std::sort(g_putNanoseconds.begin(), g_putNanoseconds.end());
    std::printf("one Put on the main thread: %.0f ns, median of %zu runs (target < 2000)\n",
                g_putNanoseconds[g_putNanoseconds.size() / 2], g_putNanoseconds.size());
  }
  engine::Paths::SetPersistentDataPath("");
  return 0;
}

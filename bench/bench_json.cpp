// Writing and reading a model of ten mixed properties to and from JSON text, beside
// nlohmann-json's own dump and parse of the same document: the floor our mapping adds to.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "data_service/json/EnumMember.h"
#include "data_service/model/Model.h"
#include "data_service/model/PropertyTable.h"
#include "data_service/internal/JsonReader.h"
#include "data_service/internal/JsonWriter.h"

using DataServiceInternal::JsonReader;
using DataServiceInternal::JsonWriter;

namespace {

// Times the mapping between a Record and JSON text, and nlohmann-json's dump and parse beside it.
// MakeRecord fills one fixed record and RecordText keeps its JSON, which is the input of both
// parsing benchmarks and the source of the document that NlohmannDump writes. Record lists its
// properties in DescribeProperties, while GetDict and ParseDict are inherited. All four benchmarks
// count their bytes by the length of that one text, so their rates can be compared directly.
enum class Tier { Bronze, Silver, Gold };

// The parameter has no name because its value is not used: its type alone picks this overload for
// Tier.
std::span<const EnumMember<Tier>> EnumMembers(Tier) {
  // Static, so the span returned below still points at living data after the call.
  static constexpr EnumMember<Tier> members[] = {
      {Tier::Bronze, "Bronze"}, {Tier::Silver, "Silver"}, {Tier::Gold, "Gold"}};
  return members;
}

// Id plus nine properties of mixed kinds.
class Record : public Model {
 public:
  int Score() const { return score; }
  void SetScore(int value) { score = value; }
  int64_t Coins() const { return coins; }
  void SetCoins(int64_t value) { coins = value; }
  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  bool Completed() const { return completed; }
  void SetCompleted(bool value) { completed = value; }
  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  double Distance() const { return distance; }
  void SetDistance(double value) { distance = value; }
  Tier Rank() const { return rank; }
  void SetRank(Tier value) { rank = value; }
  const std::vector<std::string>& ListStageId() const { return listStageId; }
  void SetListStageId(std::vector<std::string> value) { listStageId = std::move(value); }
  const std::vector<int>& Laps() const { return laps; }
  void SetLaps(std::vector<int> value) { laps = std::move(value); }

 protected:
  // The base goes first, so the properties Model describes are in the table before the nine added
  // here. Each row ties a JSON name to a getter and a setter, so a new field needs both methods
  // and a row.
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    table.Add("Score", &Record::Score, &Record::SetScore)
        .Add("Coins", &Record::Coins, &Record::SetCoins)
        .Add("Name", &Record::Name, &Record::SetName)
        .Add("Completed", &Record::Completed, &Record::SetCompleted)
        .Add("Speed", &Record::Speed, &Record::SetSpeed)
        .Add("Distance", &Record::Distance, &Record::SetDistance)
        .Add("Rank", &Record::Rank, &Record::SetRank)
        .Add("ListStageId", &Record::ListStageId, &Record::SetListStageId)
        .Add("Laps", &Record::Laps, &Record::SetLaps);
  }

 private:
  int score = 0;
  int64_t coins = 0;
  std::string name;
  bool completed = false;
  float speed = 0;
  double distance = 0;
  Tier rank = Tier::Bronze;
  std::vector<std::string> listStageId;
  std::vector<int> laps;
};

Record MakeRecord() {
  Record r;
  r.SetId("42");
  r.SetScore(1250);
  // Above 4294967295, the largest unsigned 32-bit value, so Coins has to stay int64_t from end to
  // end.
  r.SetCoins(9876543210);
  // The inner quotes must be escaped in JSON, so writing and reading both meet escapes and not
  // just plain characters.
  r.SetName("Player \"One\"");
  r.SetCompleted(true);
  r.SetSpeed(47.5f);
  r.SetDistance(12345.678);
  r.SetRank(Tier::Silver);
  r.SetListStageId({"1", "2", "3", "4", "5"});
  r.SetLaps({61, 58, 57});
  return r;
}

// The text is made on the first call and kept until the program ends, so callers may hold the
// reference.
const std::string& RecordText() {
  static const std::string text = JsonWriter::Write(MakeRecord().GetDict());
  return text;
}

void ModelToJson(benchmark::State& state) {
  const Record record = MakeRecord();
  for (auto _ : state) {
    // Building the dict and writing it are timed together; the record itself was made before the
    // loop.
    std::string text = JsonWriter::Write(record.GetDict());
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
  // RecordText is called after the loop, so building the text on a first call does not enter the
  // timing.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * RecordText().size()));
}
BENCHMARK(ModelToJson);

void JsonToModel(benchmark::State& state) {
  const std::string& text = RecordText();
  for (auto _ : state) {
    // A new Record each pass keeps values of the pass before out of it; its construction and
    // destruction are part of the time.
    Record record;
    std::optional<JsonDict> dict = JsonReader::ReadDict(text);
    // An empty optional becomes a null pointer, otherwise ParseDict gets the address of the dict
    // inside it.
    record.ParseDict(dict ? &*dict : nullptr);
    benchmark::DoNotOptimize(record);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(JsonToModel);

void NlohmannDump(benchmark::State& state) {
  const nlohmann::json document = nlohmann::json::parse(RecordText());
  for (auto _ : state) {
    std::string text = document.dump();
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
  // Counted by RecordText, not by the dumped string, to share the base of ModelToJson.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * RecordText().size()));
}
BENCHMARK(NlohmannDump);

void NlohmannParse(benchmark::State& state) {
  const std::string& text = RecordText();
  for (auto _ : state) {
    nlohmann::json document = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(document);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(NlohmannParse);

}  // namespace

BENCHMARK_MAIN();

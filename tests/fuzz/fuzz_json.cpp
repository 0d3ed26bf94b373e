// Feeds arbitrary text to the JSON reader, the value conversions and the model mapping. Errors
// may be raised and caught; nothing may crash, and whatever is written must read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data_service/json/EnumMember.h"
#include "data_service/model/Model.h"
#include "data_service/model/ModelParser.h"
#include "data_service/json/Parser.h"
#include "data_service/model/PropertyTable.h"
#include "data_service/internal/JsonReader.h"
#include "data_service/internal/JsonWriter.h"

using DataServiceInternal::JsonReader;
using DataServiceInternal::JsonWriter;

namespace {

enum class Mood : int8_t { Calm, Happy, Angry };

std::span<const EnumMember<Mood>> EnumMembers(Mood) {
  static constexpr EnumMember<Mood> members[] = {{Mood::Calm, "Calm"}, {Mood::Happy, "Happy"}, {Mood::Angry, "Angry"}};
  return members;
}

// Every kind of property, under one-letter keys the fuzzer finds quickly.
class Sample : public Model {
 public:
  int32_t i = 0;
  int64_t l = 0;
  std::string s;
  bool b = false;
  float f = 0;
  double d = 0;
  Mood e = Mood::Calm;
  std::shared_ptr<Sample> m;
  std::vector<int32_t> li;
  std::vector<int64_t> ll;
  std::vector<std::string> ls;
  std::vector<bool> lb;
  std::vector<float> lf;
  std::vector<double> ld;
  std::vector<std::shared_ptr<Sample>> lm;

#define CW_ACCESSORS(Name, field)                       \
  const decltype(field)& Name() const { return field; } \
  void Set##Name(decltype(field) value) { field = std::move(value); }
  CW_ACCESSORS(I, i)
  CW_ACCESSORS(L, l)
  CW_ACCESSORS(S, s)
  CW_ACCESSORS(B, b)
  CW_ACCESSORS(F, f)
  CW_ACCESSORS(D, d)
  CW_ACCESSORS(E, e)
  CW_ACCESSORS(M, m)
  CW_ACCESSORS(LI, li)
  CW_ACCESSORS(LL, ll)
  CW_ACCESSORS(LS, ls)
  CW_ACCESSORS(LB, lb)
  CW_ACCESSORS(LF, lf)
  CW_ACCESSORS(LD, ld)
  CW_ACCESSORS(LM, lm)
#undef CW_ACCESSORS

 protected:
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    table.ClassAttribute(FirstLetterLowercaseAttribute())
        .Add("I", &Sample::I, &Sample::SetI, DefaultValueAttribute(3))
        .Add("L", &Sample::L, &Sample::SetL)
        .Add("S", &Sample::S, &Sample::SetS, DefaultValueAttribute("x"))
        .Add("B", &Sample::B, &Sample::SetB)
        .Add("F", &Sample::F, &Sample::SetF, DefaultValueAttribute(0.5f))
        .Add("D", &Sample::D, &Sample::SetD)
        .Add("E", &Sample::E, &Sample::SetE)
        .Add("M", &Sample::M, &Sample::SetM)
        .Add("LI", &Sample::LI, &Sample::SetLI, KeyNameAttribute("I1"))
        .Add("LL", &Sample::LL, &Sample::SetLL, KeyNameAttribute("L1"))
        .Add("LS", &Sample::LS, &Sample::SetLS, KeyNameAttribute("S1"))
        .Add("LB", &Sample::LB, &Sample::SetLB, KeyNameAttribute("B1"))
        .Add("LF", &Sample::LF, &Sample::SetLF, KeyNameAttribute("F1"))
        .Add("LD", &Sample::LD, &Sample::SetLD, KeyNameAttribute("D1"))
        .Add("LM", &Sample::LM, &Sample::SetLM, KeyNameAttribute("M1"));
  }
};

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

void ExerciseScalarReads(const JsonDict& dict) {
  for (const auto& [key, value] : dict) {
    (void)Parser::GetInt(&dict, key, 0);
    (void)Parser::GetLong(&dict, key, 0);
    (void)Parser::GetBool(&dict, key, false);
    (void)Parser::GetFloat(&dict, key, 0);
    (void)Parser::GetDouble(&dict, key, 0);
    (void)Parser::GetString(&dict, key, "");
    (void)Parser::GetEnum<Mood>(&dict, key);
    (void)Parser::GetDict(&dict, key);
    (void)Parser::GetModel<Sample>(&dict, key);
    try {
      (void)Parser::GetListInt(&dict, key);
      (void)Parser::GetListLong(&dict, key);
      (void)Parser::GetListString(&dict, key);
      (void)Parser::GetListBool(&dict, key);
      (void)Parser::GetListFloat(&dict, key);
      (void)Parser::GetListDouble(&dict, key);
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
  }
}

std::string WriteReadBack(const std::string& json) {
  std::optional<JsonDict> stored = JsonReader::ReadDict(json);
  if (!stored) Fail("a model's text does not read back", json);
  Sample model;
  model.ParseDict(&*stored);  // must not throw: it is our own text
  return JsonWriter::Write(model.GetDict());
}

// Reads a model from `dict`; when that succeeds, its text must read back without error and
// settle. It may change once: a double passes through its 15-digit text on read, so a value
// with more digits is rounded on its first way through the store.
void CheckModelRoundTrip(const JsonDict& dict) {
  Sample model;
  try {
    model.ParseDict(&dict);
  } catch (const std::invalid_argument&) {
    return;  // a list element of the wrong type: reported, as the data service would
  } catch (const std::out_of_range&) {
    return;
  }
  const std::string second = WriteReadBack(JsonWriter::Write(model.GetDict()));
  if (WriteReadBack(second) != second) Fail("a model keeps changing", second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::optional<JsonValue> value = JsonReader::Read(text);
  if (value) {
    // Whatever the reader accepts, the writer writes, and its text is a fixed point.
    const std::string written = JsonWriter::Write(*value);
    std::optional<JsonValue> again = JsonReader::Read(written);
    if (!again) Fail("written text does not read back", written);
    if (JsonWriter::Write(*again) != written) Fail("text changes on a second round", written);

    // The value under each key of the model, so every shape meets every kind of property
    // without the fuzzer having to find the key names.
    static const std::vector<ModelProperty>& properties = ModelParser::GetModelProperties(Sample());
    for (const ModelProperty& p : properties) {
      JsonDict one;
      one.Add(p.KeyName, *value);
      CheckModelRoundTrip(one);
    }
  }

  JsonDict dict = Parser::GetDict(text);
  ExerciseScalarReads(dict);
  CheckModelRoundTrip(dict);
  return 0;
}

// The generic model mapping: the exact JSON of every kind of property, reading it back, and the
// rules for defaults, keys, nulls, enums, nested models and the errors.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

#include "data_service/model/ModelClass.h"
#include "data_service/model/ModelParser.h"
#include "data_service/json/Parser.h"
#include "data_service/internal/JsonReader.h"
#include "data_service/internal/JsonWriter.h"
#include "data_service/internal/PropertyKinds.h"
#include "TestModels.h"

using DataServiceInternal::JsonReader;
using DataServiceInternal::JsonWriter;

namespace {

// Sends models through the property mapping in both directions and compares exact JSON text or
// property values. Writing goes from GetDict to JsonWriter, reading from JsonReader to ParseDict,
// with ToJson and FromJson wrapping the two paths. The compile-time checks fix which C++ types
// count as stored properties. EveryKind carries the broad tests, while the small classes declared
// between the tests each isolate one rule, such as clashing keys or a mistyped default. Property
// descriptions are built once per class and shared, which is why one test maps a class from
// several threads.
static_assert(ModelClass<EveryKind> && ModelClass<Tuned> && ModelClass<ProProfile>);

// Types outside the table of kinds are not stored; a few that look close to stored ones.
using DataServiceInternal::KindOf;
// Where int64_t is long, long long is a distinct type of the same size, so both spellings have to
// lead to Long.
static_assert(KindOf<long long>() == PropertyType::Long);
static_assert(KindOf<std::vector<long long>>() == PropertyType::ListLong);
static_assert(KindOf<uint32_t>() == PropertyType::None);
static_assert(KindOf<char>() == PropertyType::None);
static_assert(KindOf<std::optional<int>>() == PropertyType::None);
static_assert(KindOf<std::vector<Shade>>() == PropertyType::None);
static_assert(KindOf<std::shared_ptr<BaseModel>>() == PropertyType::None);
static_assert(KindOf<Part>() == PropertyType::None);  // models are held by pointer
static_assert(KindOf<std::vector<Part*>>() == PropertyType::None);

// Taking the base class by reference means that a model's own GetDict override decides what is
// written.
std::string ToJson(const BaseModel& model) { return JsonWriter::Write(model.GetDict()); }

template <typename T>
T FromJson(std::string_view json) {
  // Text that is not a JSON object leaves dict empty, and ParseDict then gets nullptr, the same
  // input as for a missing dictionary. The dictionary lives until the model has been filled.
  T model;
  std::optional<JsonDict> dict = JsonReader::ReadDict(json);
  model.ParseDict(dict ? &*dict : nullptr);
  return model;
}

std::shared_ptr<Part> MakePart(std::string id, int size) {
  auto part = Create<Part>();
  part->SetId(std::move(id));
  part->SetSize(size);
  return part;
}

// Quote, backslash, the five short escapes, other control characters, DEL, a slash, a
// two-byte character and a character beyond the BMP.
const std::string kAwkwardText = "q\"b\\c\b\f\n\r\t\x01\x7f/\xc3\xa9\xf0\x9f\x98\x80";

const char* const kEveryKindJson =
    R"({"Id":"m1","Count":-7,"Total":9007199254740993,)"
    R"("Text":"q\"b\\c\b\f\n\r\t\u0001\u007f/\u00e9\ud83d\ude00","Note":null,"Flag":true,)"
    R"("Ratio":0.1,"Precise":0.30000000000000004,"Tone":"Dark","Grade":"2",)"
    R"("Child":{"Id":"c","Size":3},"Ints":[1,-2],"Longs":[-9223372036854775808],)"
    R"("Strings":["a","","\u00e9"],"Bools":[true,false],"Floats":[0.1,1E+20,-0.0],)"
    R"("Doubles":[5,1E-05,1.5E+300],"Parts":[{"Id":"p1","Size":1},{"Id":"p2","Size":2}]})";

// Several tests rely on these values: the failed-read test expects Count -7 and Ints {1, -2} to
// survive, and the overwrite test expects Small to stay 9. Changing one means changing those tests
// and the JSON above.
EveryKind MakeEveryKind() {
  EveryKind m;
  m.SetId("m1");
  m.SetCount(-7);
  m.SetTotal(9007199254740993);  // 2^53 + 1: not representable as a double
  m.SetText(kAwkwardText);
  m.SetFlag(true);
  m.SetRatio(0.1f);
  m.SetPrecise(0.30000000000000004);
  m.SetTone(Shade::Dark);
  m.SetGrade(Level::Two);
  m.SetChild(MakePart("c", 3));
  m.SetInts({1, -2});
  // The lowest value has no positive counterpart, so a reader that parsed the digits first and
  // negated afterwards would overflow.
  m.SetLongs({INT64_MIN});
  m.SetStrings({"a", "", "\xc3\xa9"});
  m.SetBools({true, false});
  m.SetFloats({0.1f, 1e20f, -0.0f});
  m.SetDoubles({5.0, 1e-5, 1.5e300});
  // The null in the middle shows that writing skips null elements and moves the later ones up.
  m.SetParts({MakePart("p1", 1), nullptr, MakePart("p2", 2)});
  m.SetSmall(9);
  return m;
}

TEST(ModelMapping, WritesEveryKindOfPropertyExactly) { EXPECT_EQ(ToJson(MakeEveryKind()), kEveryKindJson); }

TEST(ModelMapping, ReadsEveryKindOfPropertyBack) {
  EveryKind m = FromJson<EveryKind>(kEveryKindJson);
  EXPECT_EQ(m.Id(), "m1");
  EXPECT_EQ(m.Count(), -7);
  // Passing through a double would give 9007199254740992, so this shows that longs are read as
  // integers.
  EXPECT_EQ(m.Total(), 9007199254740993);
  EXPECT_EQ(m.Text(), kAwkwardText);
  // The JSON holds null, so an unset string does not survive a round trip as unset: it comes back
  // as an empty one.
  EXPECT_EQ(m.Note(), std::optional<std::string>(""));  // a read string is never null
  EXPECT_TRUE(m.Flag());
  EXPECT_EQ(m.Ratio(), 0.1f);
  EXPECT_EQ(m.Precise(), 0.3);  // doubles pass through their 15-digit text
  EXPECT_EQ(m.Tone(), Shade::Dark);
  EXPECT_EQ(m.Grade(), Level::Two);
  ASSERT_NE(m.Child(), nullptr);
  EXPECT_EQ(m.Child()->Id(), "c");
  EXPECT_EQ(m.Child()->Size(), 3);
  EXPECT_EQ(m.Ints(), (std::vector<int>{1, -2}));
  EXPECT_EQ(m.Longs(), (std::vector<int64_t>{INT64_MIN}));
  EXPECT_EQ(m.Strings(), (std::vector<std::string>{"a", "", "\xc3\xa9"}));
  EXPECT_EQ(m.Bools(), (std::vector<bool>{true, false}));
  ASSERT_EQ(m.Floats().size(), 3u);
  EXPECT_EQ(m.Floats()[0], 0.1f);
  EXPECT_EQ(m.Floats()[1], 1e20f);
  // -0.0 == 0.0 is true, so the sign has to be checked separately.
  EXPECT_TRUE(m.Floats()[2] == 0.0f && std::signbit(m.Floats()[2]));
  EXPECT_EQ(m.Doubles(), (std::vector<double>{5.0, 1e-5, 1.5e300}));
  ASSERT_EQ(m.Parts().size(), 2u);
  EXPECT_EQ(m.Parts()[0]->Id(), "p1");
  EXPECT_EQ(m.Parts()[1]->Size(), 2);
  EXPECT_EQ(m.Small(), 0);
}

// The comparison starts from a model that was read, because the first read changes some values:
// the null Note becomes "" and Precise becomes 0.3. From then on, reading and writing must not
// change the text.
TEST(ModelMapping, WritingWhatWasReadGivesTheSameText) {
  EveryKind first = FromJson<EveryKind>(kEveryKindJson);
  std::string json = ToJson(first);
  EXPECT_EQ(ToJson(FromJson<EveryKind>(json)), json);
}

TEST(ModelMapping, DescribesPropertiesByDeclaredType) {
  // The reference is used after the temporary EveryKind is gone, so the description must not be
  // stored in the model object itself.
  const auto& properties = ModelParser::GetModelProperties(EveryKind());
  std::vector<std::pair<std::string, PropertyType>> kinds;
  for (const ModelProperty& p : properties) kinds.emplace_back(p.KeyName, p.PropertyType);
  const std::vector<std::pair<std::string, PropertyType>> expected = {
      {"Id", PropertyType::String},        {"Count", PropertyType::Int},          {"Total", PropertyType::Long},
      {"Text", PropertyType::String},      {"Note", PropertyType::String},        {"Flag", PropertyType::Bool},
      {"Ratio", PropertyType::Float},      {"Precise", PropertyType::Double},     {"Tone", PropertyType::Enum},
      {"Grade", PropertyType::Enum},       {"Child", PropertyType::Model},        {"Ints", PropertyType::ListInt},
      {"Longs", PropertyType::ListLong},   {"Strings", PropertyType::ListString}, {"Bools", PropertyType::ListBool},
      {"Floats", PropertyType::ListFloat}, {"Doubles", PropertyType::ListDouble}, {"Parts", PropertyType::ListModel}};
  EXPECT_EQ(kinds, expected);  // Small (16-bit) is not stored
  // For a list, FirstGenericType is the element type, and for a list of models it is Part itself,
  // not the shared pointer. Index 17 is Parts, 11 is Ints and 10 is Child, so a new property in
  // front of them shifts these numbers. A single model has no such type.
  EXPECT_EQ(properties[17].FirstGenericType, std::type_index(typeid(Part)));
  EXPECT_EQ(properties[11].FirstGenericType, std::type_index(typeid(int)));
  EXPECT_FALSE(properties[10].FirstGenericType.has_value());
  // Built once: later lookups hand out the same description.
  EXPECT_EQ(&ModelParser::GetModelProperties(EveryKind()), &properties);
}

TEST(ModelMapping, MissingKeysTakeDeclaredDefaultsOrZero) {
  Tuned t = FromJson<Tuned>("{}");
  EXPECT_EQ(t.Lives(), 7);
  // 2^40 is 1099511627776, too large for an int, so the default has to be held in 64 bits all the
  // way.
  EXPECT_EQ(t.Coins(), int64_t{1} << 40);
  EXPECT_EQ(t.Name(), "anon");
  EXPECT_TRUE(t.Sound());
  EXPECT_EQ(t.Speed(), 1.5f);
  EXPECT_EQ(t.Scale(), 0.25);
  EXPECT_EQ(t.Plain(), 0);
  EXPECT_EQ(t.Id(), "");

  // Unusable values also give the default; a missing dictionary gives every default.
  Tuned bad = FromJson<Tuned>(R"({"Lives":"many","n":null,"Sound":1,"Speed":"fast"})");
  // The text "many" is no number, the null under "n" is the value for Name, and 1 is not accepted
  // as a bool, so each property falls back to its declared default and not to zero.
  EXPECT_EQ(bad.Lives(), 7);
  EXPECT_EQ(bad.Name(), "anon");
  EXPECT_TRUE(bad.Sound());
  EXPECT_EQ(bad.Speed(), 1.5f);
  // This text yields no dictionary, so ParseDict runs with nullptr and still applies the defaults.
  EXPECT_EQ(FromJson<Tuned>("not json").Lives(), 7);
}

// ParseDict replaces and does not merge: with only Count in the dictionary, each other stored
// property goes back to its default, even though the object held values before.
TEST(ModelMapping, ReadingOverwritesEveryStoredPropertyOfAnExistingObject) {
  EveryKind m = MakeEveryKind();
  JsonDict dict = Parser::GetDict(R"({"Count":3})");
  m.ParseDict(&dict);
  EXPECT_EQ(m.Count(), 3);
  EXPECT_EQ(m.Id(), "");
  EXPECT_EQ(m.Text(), "");
  EXPECT_FALSE(m.Flag());
  EXPECT_EQ(m.Tone(), Shade::None);
  EXPECT_EQ(m.Child(), nullptr);
  EXPECT_TRUE(m.Ints().empty());
  EXPECT_TRUE(m.Parts().empty());
  EXPECT_EQ(m.Small(), 9);  // not stored, so untouched
}

TEST(ModelMapping, LowercaseClassesLowerTheFirstLetterUnlessAKeyNameIsGiven) {
  ProProfile p;
  p.SetId("1");
  p.SetPlayCount(4);
  p.SetNickName("Ace");
  p.SetRank(2);
  const std::string json = ToJson(p);
  // PlayCount becomes playCount by rule, while NickName has a key of its own, Nick_Name, which is
  // used exactly as given, capital included.
  EXPECT_EQ(json, R"({"id":"1","playCount":4,"Nick_Name":"Ace","rank":2})");
  ProProfile back = FromJson<ProProfile>(json);
  EXPECT_EQ(back.Id(), "1");
  EXPECT_EQ(back.PlayCount(), 4);
  EXPECT_EQ(back.NickName(), "Ace");
  EXPECT_EQ(back.Rank(), 2);
  // A property with its own key is looked up under that key only, so the value under "Name" is
  // ignored.
  EXPECT_EQ(FromJson<Tuned>(R"({"n":"Bo","Name":"x"})").Name(), "Bo");
}

TEST(ModelMapping, NullListsAndModelsAndNullElements) {
  EveryKind m;  // every list empty (the C++ form of a null list), no child
  // With every element null, nothing is left to write, so the list comes out as [] and not as
  // [null,null].
  m.SetParts({nullptr, nullptr});
  const std::string json = ToJson(m);
  EXPECT_NE(json.find(R"("Child":null)"), std::string::npos);
  EXPECT_NE(json.find(R"("Ints":[])"), std::string::npos);
  EXPECT_NE(json.find(R"("Parts":[])"), std::string::npos);
  EveryKind back = FromJson<EveryKind>(json);
  EXPECT_EQ(back.Child(), nullptr);
  EXPECT_TRUE(back.Ints().empty());

  // Non-object elements of a model list become all-defaults models; a non-object child is null.
  EveryKind loose = FromJson<EveryKind>(R"({"Child":[1],"Parts":[null,7,{"Size":4}]})");
  EXPECT_EQ(loose.Child(), nullptr);
  // Reading keeps one model per element, whereas writing drops nulls, so a list can be longer
  // after a read than the number of real objects stored in it.
  ASSERT_EQ(loose.Parts().size(), 3u);
  EXPECT_EQ(loose.Parts()[0]->Size(), 0);
  EXPECT_EQ(loose.Parts()[2]->Size(), 4);
}

TEST(ModelMapping, EnumsAreStoredByNameAndReadByNameOrNumber) {
  struct Case {
    const char* json;
    Shade tone;
    Level grade;
  };
  // A text is matched as a name or as a number, so "5" gives Dark. A property absent from a row
  // must read as the zero value, which is why the rows without Grade expect Level::Zero.
  const Case cases[] = {
      {R"({"Tone":"Light","Grade":"1"})", Shade::Light, Level::One},
      {R"({"Tone":"5","Grade":2})", Shade::Dark, Level::Two},
      {R"({"Tone":"light"})", Shade::None, Level::Zero},                 // names are case-sensitive
      {R"({"Tone":"Purple","Grade":"300"})", Shade::None, Level::Zero},  // 300 does not fit in 8 bits
      {R"({"Tone":"","Grade":null})", Shade::None, Level::Zero},
      {R"({"Tone":"3"})", static_cast<Shade>(3), Level::Zero},  // a number without a name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EveryKind m = FromJson<EveryKind>(c.json);
    EXPECT_EQ(m.Tone(), c.tone);
    EXPECT_EQ(m.Grade(), c.grade);
  }
  EveryKind unnamed;
  unnamed.SetTone(static_cast<Shade>(3));
  // A value without a name is written as its number in text form, which is the form the "3" row
  // above reads back, so it is not lost in a round trip.
  EXPECT_NE(ToJson(unnamed).find(R"("Tone":"3")"), std::string::npos);
}

// Maps itself by hand, to show that nested models are mapped through the object.
class Reversed : public Model {
 public:
  static std::string_view ClassName() { return "Reversed"; }
  std::string word;
  void ParseDict(const JsonDict* dict) override {
    word = Parser::GetString(dict, "w", "");
    // Assigning from iterators acts as if a temporary string were built from the range first, so
    // the source may be the word itself. The text is stored reversed: "abc" in the JSON becomes
    // "cba" in memory.
    word.assign(word.rbegin(), word.rend());
  }
  // Reversing again restores the original text. Only "w" is added, so a Reversed written as JSON
  // has no Id key.
  JsonDict GetDict() const override {
    JsonDict dict;
    dict.Add("w", std::string(word.rbegin(), word.rend()));
    return dict;
  }
};

class Holder : public Model {
 public:
  static std::string_view ClassName() { return "Holder"; }
  const std::shared_ptr<Reversed>& One() const { return one; }
  void SetOne(std::shared_ptr<Reversed> value) { one = std::move(value); }
  const std::vector<std::shared_ptr<Reversed>>& Many() const { return many; }
  void SetMany(std::vector<std::shared_ptr<Reversed>> value) { many = std::move(value); }

 protected:
  // The base call adds Id; without it, Id would be neither read nor written. It comes first
  // because the order of adding is the order of the keys in the JSON.
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    table.Add("One", &Holder::One, &Holder::SetOne).Add("Many", &Holder::Many, &Holder::SetMany);
  }

 private:
  std::shared_ptr<Reversed> one;
  std::vector<std::shared_ptr<Reversed>> many;
};

TEST(ModelMapping, NestedModelsUseTheirOwnOverrides) {
  Holder h = FromJson<Holder>(R"({"One":{"w":"abc"},"Many":[{"w":"xy"}]})");
  ASSERT_NE(h.One(), nullptr);
  // The reversed word can only come from Reversed::ParseDict, so the mapping must have called the
  // override for both the single model and the list element.
  EXPECT_EQ(h.One()->word, "cba");
  EXPECT_EQ(h.Many().at(0)->word, "yx");
  EXPECT_EQ(ToJson(h), R"({"Id":"","One":{"w":"abc"},"Many":[{"w":"xy"}]})");
}

class Clash : public Model {
 public:
  static std::string_view ClassName() { return "Clash"; }
  int A() const { return a; }
  void SetA(int value) { a = value; }
  int B() const { return b; }
  void SetB(int value) { b = value; }

 protected:
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    // The explicit key makes B share "A" with the first property, while the member names stay
    // different.
    table.Add("A", &Clash::A, &Clash::SetA).Add("B", &Clash::B, &Clash::SetB, KeyNameAttribute("A"));
  }

 private:
  int a = 0, b = 0;
};

class WrongDefault : public Model {
 public:
  static std::string_view ClassName() { return "WrongDefault"; }
  int64_t Big() const { return big; }
  void SetBig(int64_t value) { big = value; }

 protected:
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    // The property is 64 bits wide and the default is given as int. The types have to match
    // exactly, as no widening is done.
    table.Add("Big", &WrongDefault::Big, &WrongDefault::SetBig, DefaultValueAttribute(5));  // an int
  }

 private:
  int64_t big = 0;
};

TEST(ModelMapping, DuplicateKeysFailTheWriteAndMistypedDefaultsFailEveryRead) {
  Clash clash;
  // Writing would add the key "A" twice, which is refused with an exception; neither value
  // silently wins.
  EXPECT_THROW(clash.GetDict(), std::invalid_argument);
  JsonDict dict = Parser::GetDict(R"({"A":2})");
  // Each property looks up its own key, so A and B both read the 2.
  clash.ParseDict(&dict);  // reading is unaffected
  EXPECT_EQ(clash.B(), 2);

  WrongDefault wrong;
  EXPECT_THROW(wrong.ParseDict(nullptr), std::invalid_argument);
  JsonDict present = Parser::GetDict(R"({"Big":1})");
  // The key is present with a usable value here, and the read still throws, so a mistyped default
  // shows up at once and not only when a key happens to be missing.
  EXPECT_THROW(wrong.ParseDict(&present), std::invalid_argument);
  // Writing makes no use of defaults, so the mistyped one does not matter there.
  EXPECT_NO_THROW(wrong.GetDict());
}

TEST(ModelMapping, ABadListElementFailsTheReadAndLeavesTheObjectAsItWas) {
  EveryKind m = MakeEveryKind();
  // Each text holds one element that the strict list reads reject: a null, a word, a number as
  // bool, a fraction as long and a null string.
  for (const char* json : {R"({"Ints":[1,null]})", R"({"Ints":["x"]})", R"({"Bools":[1]})", R"({"Longs":[1.5]})",
                           R"({"Strings":[null]})"}) {
    SCOPED_TRACE(json);
    JsonDict dict = Parser::GetDict(json);
    EXPECT_ANY_THROW(m.ParseDict(&dict));
    // Count is described before the lists and is absent from these texts, so a read that assigned
    // as it went would already have set it to 0. Still finding -7 shows that nothing is assigned
    // until every value has been converted.
    EXPECT_EQ(m.Count(), -7);
    EXPECT_EQ(m.Ints(), (std::vector<int>{1, -2}));
  }
}

class Stranger : public Model {
 public:
  static std::string_view ClassName() { return "Stranger"; }

 protected:
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    // The compiler accepts pointers to members of an unrelated class here, so the mismatch is
    // found only when the description is used at run time.
    table.Add("Size", &Part::Size, &Part::SetSize);  // not a member of this class
  }
};

// EXPECT_THROW also accepts types derived from logic_error, invalid_argument among them.
TEST(ModelMapping, AccessorsOfAnotherClassAreRefused) { EXPECT_THROW(Stranger().GetDict(), std::logic_error); }

// This class is used by the threaded test alone, so its description does not exist before the
// threads start and their first lookups may coincide. Using it in another test could build the
// description earlier and take that case away.
class Concurrent : public Model {
 public:
  static std::string_view ClassName() { return "Concurrent"; }
  int N() const { return n; }
  void SetN(int value) { n = value; }

 protected:
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    table.Add("N", &Concurrent::N, &Concurrent::SetN);
  }

 private:
  int n = 0;
};

TEST(ModelMapping, ModelsAreMappedOnSeveralThreadsAtOnce) {
  std::vector<std::thread> threads;
  // The vector gets its full size before any thread starts and is never resized. Each thread
  // writes only the element with its own index, so no lock is needed.
  std::vector<std::string> texts(8);
  for (int i = 0; i < 8; ++i) {
    // The index is captured by value because the loop goes on changing it; texts is captured by
    // reference and outlives the threads, which are joined below.
    threads.emplace_back([i, &texts] {
      for (int k = 0; k < 200; ++k) {
        Concurrent c = FromJson<Concurrent>(R"({"Id":"x","N":)" + std::to_string(i) + "}");
        texts[static_cast<size_t>(i)] = ToJson(c);
      }
    });
  }
  // Joining first makes sure that every write to texts is finished before the strings are
  // compared.
  for (auto& t : threads) t.join();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(texts[static_cast<size_t>(i)], R"({"Id":"x","N":)" + std::to_string(i) + "}");
  }
}

// A game model of the shape the game stores, declared with the same table.
class StageGroup : public Model {
 public:
  static std::string_view ClassName() { return "StageGroup"; }
  const std::vector<std::string>& ListStageId() const { return listStageId; }
  void SetListStageId(std::vector<std::string> value) { listStageId = std::move(value); }

 protected:
  // The list of strings needs no special handling: its kind follows from the accessor types, and
  // the key is the name given here.
  void DescribeProperties(PropertyTable& table) const override {
    Model::DescribeProperties(table);
    table.Add("ListStageId", &StageGroup::ListStageId, &StageGroup::SetListStageId);
  }

 private:
  std::vector<std::string> listStageId;
};

TEST(ModelMapping, CopiesAndCreatedModelsMapAlike) {
  auto group = Create<StageGroup>();
  group->SetId("1");
  group->SetListStageId({"1", "2"});
  StageGroup copy = *group;
  // Clearing the original after the copy shows that the copy owns its list: it still writes both
  // entries, while the original writes [].
  group->SetListStageId({});
  EXPECT_EQ(ToJson(copy), R"({"Id":"1","ListStageId":["1","2"]})");
  EXPECT_EQ(ToJson(*group), R"({"Id":"1","ListStageId":[]})");
  EXPECT_EQ(StageGroup::ClassName(), "StageGroup");
}

}  // namespace

// Value conversion: the text form of each value, the scalar conversion table, the strict list
// reads, the containers and the generic enum and model operations.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "data_service/json/Parser.h"
#include "data_service/internal/JsonReader.h"
#include "TestModels.h"

namespace {

// Reads JSON literals through Parser and checks what each call returns, throws or refers to. Most
// tests build a dictionary from text and then read its keys with typed getters, so parsing and
// conversion are exercised together. The getters follow two policies: a scalar that cannot be
// converted gives the caller's default, while a list holding one bad element throws. A key that is
// missing or holds another kind of container gives an empty container. The last test repeats
// number reads and writes under a changed process-wide locale, which its fixture must put back.
TEST(Parser, TextFormOfEachValue) {
  struct Case {
    JsonValue value;
    // nullopt is the expected result for a null value, which has no text at all, as opposed to an
    // empty text.
    std::optional<std::string> text;
  };
  // Doubles are cut to 15 significant digits, so 0.30000000000000004 becomes 0.3 and
  // 1234567890123456789.0 becomes 1.23456789012346E+18. Exponent form starts at 1E+15 on the large
  // side and is used for 1E-05 on the small side; 123456789012345 and 0.0001 stay plain. The
  // exponent has a sign and at least two digits.
  const Case cases[] = {
      {JsonValue("abc"), "abc"},
      {JsonValue(-42), "-42"},
      {JsonValue(5.0), "5"},
      {JsonValue(0.1), "0.1"},
      {JsonValue(-2.5), "-2.5"},
      {JsonValue(1e20), "1E+20"},
      {JsonValue(1e15), "1E+15"},
      {JsonValue(123456789012345.0), "123456789012345"},
      {JsonValue(1e-5), "1E-05"},
      {JsonValue(0.0001), "0.0001"},
      {JsonValue(0.30000000000000004), "0.3"},
      {JsonValue(1234567890123456789.0), "1.23456789012346E+18"},
      {JsonValue(0.1f), "0.1"},
      {JsonValue(true), "True"},
      {JsonValue(false), "False"},
      {JsonValue(), std::nullopt},
      {JsonValue(JsonList{JsonValue(1), JsonValue("a")}), R"([1,"a"])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("(none)"));
    EXPECT_EQ(Parser::TextForm(c.value), c.text);
  }
}

// One stored value read as each scalar target; nullopt means the caller's default.
struct ScalarCase {
  const char* json;  // the value stored under "v"; nullptr leaves the key out
  std::optional<int32_t> asInt;
  std::optional<int64_t> asLong;
  std::optional<bool> asBool;
  std::optional<float> asFloat;
  std::optional<double> asDouble;
  std::optional<std::string> asString;
};

// A short name keeps the columns of the table below readable.
constexpr std::nullopt_t no = std::nullopt;

// Numbers convert as their text form would: 5.0 has the text "5" and so reads as an int, while
// 1e15 has the text "1E+15" and reads as neither int nor long. Float and double accept exponents
// and group commas, but a value past the target's range gives the default: "3.5e38" fails as float
// only, "1e400" as both. Underflow is no failure, so "1e-400" reads as 0. Bool takes only the
// words true and false, in any case and with outer spaces, never 1.
const ScalarCase kScalarCases[] = {
    {"42", 42, 42, no, 42.0f, 42.0, "42"},
    {R"("42")", 42, 42, no, 42.0f, 42.0, "42"},
    {R"(" 12 ")", 12, 12, no, 12.0f, 12.0, " 12 "},
    {R"("+7")", 7, 7, no, 7.0f, 7.0, "+7"},
    {R"("-0")", 0, 0, no, -0.0f, -0.0, "-0"},
    {"12.5", no, no, no, 12.5f, 12.5, "12.5"},
    {"5.0", 5, 5, no, 5.0f, 5.0, "5"},
    {"3000000000", no, 3000000000, no, 3e9f, 3e9, "3000000000"},
    {"1e15", no, no, no, 1e15f, 1e15, "1E+15"},
    {"0.30000000000000004", no, no, no, 0.3f, 0.3, "0.3"},
    {R"("1,234.5")", no, no, no, 1234.5f, 1234.5, "1,234.5"},
    {R"("1e3")", no, no, no, 1000.0f, 1000.0, "1e3"},
    {R"(".5")", no, no, no, 0.5f, 0.5, ".5"},
    {R"("3.5e38")", no, no, no, no, 3.5e38, "3.5e38"},
    {R"("1e400")", no, no, no, no, no, "1e400"},
    {R"("1e-400")", no, no, no, 0.0f, 0.0, "1e-400"},
    {R"("9223372036854775808")", no, no, no, 9223372036854775808.0f, 9223372036854775808.0, "9223372036854775808"},
    {"true", no, no, true, no, no, "True"},
    {R"("TRUE")", no, no, true, no, no, "TRUE"},
    {R"(" false ")", no, no, false, no, no, " false "},
    {"1", 1, 1, no, 1.0f, 1.0, "1"},
    {R"("")", no, no, no, no, no, ""},
    {R"("abc")", no, no, no, no, no, "abc"},
    {R"("0x10")", no, no, no, no, no, "0x10"},
    {R"("1 000")", no, no, no, no, no, "1 000"},
    {R"("1.")", no, no, no, 1.0f, 1.0, "1."},
    {R"(",5")", no, no, no, no, no, ",5"},
    {R"("Infinity")", no, no, no, no, no, "Infinity"},
    {R"("NaN")", no, no, no, no, no, "NaN"},
    {"[5]", no, no, no, no, no, "[5]"},
    {"{}", no, no, no, no, no, "{}"},
    {"null", no, no, no, no, no, no},
    {nullptr, no, no, no, no, no, no},
};

TEST(Parser, ScalarConversionTable) {
  for (const ScalarCase& c : kScalarCases) {
    SCOPED_TRACE(c.json ? c.json : "(missing)");
    // The fragment is pasted in as the value, so the row "42" parses {"v":42}; a nullptr row
    // parses {} and has no key.
    JsonDict dict = c.json ? Parser::GetDict(std::string(R"({"v":)") + c.json + "}") : Parser::GetDict("{}");
    // Without this check, a fragment the reader rejected would leave an empty dictionary, and a
    // row expecting only defaults would pass for the wrong reason. A stored null still counts as a
    // present key.
    ASSERT_TRUE(!c.json || dict.Contains("v"));
    // No row expects -99, so getting it back can only mean that the default was used.
    EXPECT_EQ(Parser::GetInt(&dict, "v", -99), c.asInt.value_or(-99));
    EXPECT_EQ(Parser::GetLong(&dict, "v", -99), c.asLong.value_or(-99));
    // A bool has no spare value to mark the default, so it is read with both. The row "1" must
    // give false and then true; the row "true" must give true both times.
    EXPECT_EQ(Parser::GetBool(&dict, "v", false), c.asBool.value_or(false));
    EXPECT_EQ(Parser::GetBool(&dict, "v", true), c.asBool.value_or(true));
    EXPECT_EQ(Parser::GetFloat(&dict, "v", -99.0f), c.asFloat.value_or(-99.0f));
    EXPECT_EQ(Parser::GetDouble(&dict, "v", -99.0), c.asDouble.value_or(-99.0));
    EXPECT_EQ(Parser::GetString(&dict, "v", "def"), c.asString.value_or("def"));
  }
}

// A null dictionary pointer is a valid argument and behaves like a missing key, so callers can
// pass on the result of a failed lookup unchecked.
TEST(Parser, ScalarReadsOfAnAbsentDictionaryGiveTheDefault) {
  EXPECT_EQ(Parser::GetInt(nullptr, "v", 3), 3);
  EXPECT_EQ(Parser::GetString(nullptr, "v", "d"), "d");
  EXPECT_TRUE(Parser::GetListInt(nullptr, "v").empty());
  EXPECT_TRUE(Parser::GetDict(nullptr, "v").Empty());
}

TEST(Parser, ADoubleAtTheTopOfItsRangeReadsBack) {
  // Its 15-digit text rounds up past the largest double; the value itself is still usable.
  JsonDict dict = Parser::GetDict(
      R"({"max":1.7976931348623157E+308,"min":-1.7976931348623157E+308,"list":[1.7976931348623157E+308]})");
  // The 15-digit text would be 1.79769313486232E+308, which is above DBL_MAX, so a read that
  // relied on the text alone would fail here and give 0.
  EXPECT_EQ(Parser::GetDouble(&dict, "max", 0), DBL_MAX);
  EXPECT_EQ(Parser::GetDouble(&dict, "min", 0), -DBL_MAX);
  EXPECT_EQ(Parser::GetListDouble(&dict, "list"), std::vector<double>{DBL_MAX});
  EXPECT_EQ(Parser::GetFloat(&dict, "max", -1.0f), -1.0f);  // far out of a float's range
}

TEST(Parser, ListReadsConvertEveryElementOrFail) {
  JsonDict dict = Parser::GetDict(R"({
    "ints": [1, "2", 3.0], "strings": [1, true, "a", 1.5, [2]], "bools": ["true", false, " FALSE "],
    "floats": [0.1, "2.5", 3], "doubles": [0.30000000000000004, "1e3"], "longs": [3000000000, "-4"],
    "withNull": [1, null], "wrong": [1, "x"], "fraction": [1.5], "huge": [3000000000],
    "number": [1], "object": {"a": 1}, "empty": []})");
  // Elements follow the scalar rules one by one: 3.0 has the text "3" and so counts as an int.
  EXPECT_EQ(Parser::GetListInt(&dict, "ints"), (std::vector<int32_t>{1, 2, 3}));
  // Elements that are not strings are taken in their text form, so true becomes "True" and the
  // nested list becomes "[2]".
  EXPECT_EQ(Parser::GetListString(&dict, "strings"), (std::vector<std::string>{"1", "True", "a", "1.5", "[2]"}));
  EXPECT_EQ(Parser::GetListBool(&dict, "bools"), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Parser::GetListFloat(&dict, "floats"), (std::vector<float>{0.1f, 2.5f, 3.0f}));
  EXPECT_EQ(Parser::GetListDouble(&dict, "doubles"), (std::vector<double>{0.3, 1000.0}));
  EXPECT_EQ(Parser::GetListLong(&dict, "longs"), (std::vector<int64_t>{3000000000, -4}));

  EXPECT_THROW(Parser::GetListInt(&dict, "withNull"), std::invalid_argument);
  EXPECT_THROW(Parser::GetListString(&dict, "withNull"), std::invalid_argument);
  EXPECT_THROW(Parser::GetListInt(&dict, "wrong"), std::invalid_argument);
  EXPECT_THROW(Parser::GetListInt(&dict, "fraction"), std::invalid_argument);
  // 3000000000 is a well-formed integer above 2147483647, so the error is out_of_range and not the
  // invalid_argument given for malformed elements. The same list reads fine as longs below.
  EXPECT_THROW(Parser::GetListInt(&dict, "huge"), std::out_of_range);
  EXPECT_THROW(Parser::GetListBool(&dict, "number"), std::invalid_argument);
  EXPECT_EQ(Parser::GetListLong(&dict, "huge"), (std::vector<int64_t>{3000000000}));

  // Only a bad element throws. A value that is not a list, or no value, gives an empty list, so a
  // caller cannot tell these apart from a stored empty one.
  EXPECT_TRUE(Parser::GetListInt(&dict, "object").empty());
  EXPECT_TRUE(Parser::GetListInt(&dict, "missing").empty());
  EXPECT_TRUE(Parser::GetListDouble(&dict, "empty").empty());
}

TEST(Parser, ContainersAreTheStoredObjectsOrNewEmptyOnes) {
  JsonDict dict = Parser::GetDict(R"({"d":{"a":1},"l":[1,2],"n":null})");
  // Comparing addresses proves that the stored container itself is returned and not a copy, so the
  // reference is good only as long as the dictionary holds that value.
  EXPECT_EQ(&Parser::GetDict(&dict, "d"), &dict.Find("d")->AsDict());
  EXPECT_EQ(&Parser::GetList(&dict, "l"), &dict.Find("l")->AsList());
  EXPECT_TRUE(Parser::GetDict(&dict, "l").Empty());
  EXPECT_TRUE(Parser::GetDict(&dict, "n").Empty());
  EXPECT_TRUE(Parser::GetList(&dict, "d").empty());
  EXPECT_TRUE(Parser::GetList(&dict, "missing").empty());
  // The overload taking text never reports a parse error here: a top-level list and broken JSON
  // both end as an empty dictionary.
  EXPECT_TRUE(Parser::GetDict("[1,2]").Empty());
  EXPECT_TRUE(Parser::GetDict("{oops").Empty());
  EXPECT_EQ(Parser::GetDict(R"({"a":"b"})").Size(), 1u);
}

TEST(Parser, EnumsParseFromNamesAndNumbers) {
  EXPECT_EQ(Parser::ParseEnum<Shade>("Dark"), Shade::Dark);
  EXPECT_EQ(Parser::ParseEnum<Shade>("1"), Shade::Light);
  // Spaces around a number are ignored, but a name must match exactly, including case and trailing
  // spaces. Anything unmatched gives the zero value.
  EXPECT_EQ(Parser::ParseEnum<Shade>(" 5 "), Shade::Dark);
  EXPECT_EQ(Parser::ParseEnum<Shade>("dark"), Shade::None);
  EXPECT_EQ(Parser::ParseEnum<Shade>("Dark "), Shade::None);
  EXPECT_EQ(Parser::ParseEnum<Shade>(""), Shade::None);
  // Level has 8 bits, so 256 and -1 are out of range and give Zero instead of wrapping around to 0
  // and 255.
  EXPECT_EQ(Parser::ParseEnum<Level>("256"), Level::Zero);
  EXPECT_EQ(Parser::ParseEnum<Level>("-1"), Level::Zero);
  JsonDict dict = Parser::GetDict(R"({"a":"Light","b":5,"c":2.0})");
  EXPECT_EQ(Parser::GetEnum<Shade>(&dict, "a"), Shade::Light);
  EXPECT_EQ(Parser::GetEnum<Shade>(&dict, "b"), Shade::Dark);
  EXPECT_EQ(Parser::GetEnum<Level>(&dict, "c"), Level::Two);
  EXPECT_EQ(Parser::GetEnum<Shade>(&dict, "missing"), Shade::None);
}

TEST(Parser, ModelOperations) {
  JsonDict dict = Parser::GetDict(R"({"one":{"Id":"a","Size":2},"list":[{"Size":1},null,3],"notOne":[1]})");
  std::shared_ptr<Part> one = Parser::GetModel<Part>(&dict, "one");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->Size(), 2);
  EXPECT_EQ(Parser::GetModel<Part>(&dict, "notOne"), nullptr);
  EXPECT_EQ(Parser::GetModel<Part>(&dict, "missing"), nullptr);

  std::vector<std::shared_ptr<Part>> list = Parser::GetListModel<Part>(&dict, "list");
  // The null and the 3 are not dropped: each element yields a model, so positions match the stored
  // list, and those two hold defaults.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->Size(), 1);
  EXPECT_EQ(list[1]->Size(), 0);
  EXPECT_TRUE(Parser::GetListModel<Part>(&dict, "one").empty());

  JsonList written = Parser::ConvertListModel(list);
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[0], JsonValue(list[0]->GetDict()));
  list[1] = nullptr;
  // A null pointer is an error in this direct conversion, whereas a null in a model's list
  // property is left out when the model is written.
  EXPECT_THROW(Parser::ConvertListModel(list), std::invalid_argument);

  JsonList floats = Parser::ConvertListValue(std::vector<float>{0.1f});
  // The float kind must survive: widened to double, 0.1f would have the 15-digit text
  // 0.100000001490116.
  EXPECT_TRUE(floats.at(0).IsFloat());
  EXPECT_EQ(Parser::ConvertListValue(std::vector<bool>{true}).at(0), JsonValue(true));
}

// Sets a language whose decimal separator is a comma for one test, where one is installed.
class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied into a string before any locale is tried.
    saved = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
      // setlocale gives null for a locale that is not installed. The separator is checked as well,
      // and returning here leaves the comma locale active for the test body.
      if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',') return;
    }
    // A candidate may have been set and then turned down for its separator, so the old locale is
    // put back before skipping.
    std::setlocale(LC_ALL, saved.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  // The locale belongs to the whole process, so leaving it changed would affect the tests that run
  // afterwards.
  void TearDown() override { std::setlocale(LC_ALL, saved.c_str()); }
  std::string saved;
};

TEST_F(CommaLocale, NumbersAreReadAndWrittenWithAPoint) {
  JsonDict dict = Parser::GetDict(R"({"d":0.5,"s":"2.25","c":"1,5"})");
  EXPECT_EQ(Parser::GetDouble(&dict, "d", 0), 0.5);
  EXPECT_EQ(Parser::GetFloat(&dict, "s", 0), 2.25f);
  // The comma is dropped and not read as a decimal point, so "1,5" is 15 even where the locale
  // would make it 1.5.
  EXPECT_EQ(Parser::GetDouble(&dict, "c", 0), 15.0);  // a comma is a group separator
  EXPECT_EQ(Parser::GetString(&dict, "d", ""), "0.5");
  EXPECT_EQ(Parser::TextForm(JsonValue(0.25f)), "0.25");
}

}  // namespace

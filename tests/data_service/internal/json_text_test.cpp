// The JSON reader and writer: what the reader makes of numbers and bad text, and the exact form
// the writer gives strings and floats.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "data_service/json/Parser.h"
#include "data_service/internal/JsonReader.h"
#include "data_service/internal/JsonWriter.h"

using DataServiceInternal::JsonReader;
using DataServiceInternal::JsonWriter;

namespace {

TEST(JsonReader, NumbersWithAFractionOrExponentAreDoublesTheRestIntegers) {
  struct Case {
    const char* text;
    JsonValue expected;
  };
  // The two ends of the int64 range stand beside the first value past each: 9223372036854775807
  // stays an integer, while 9223372036854775808 becomes a double. -0 has neither fraction nor
  // exponent, so it reads as integer 0 and loses its sign.
  const Case cases[] = {
      {"1", JsonValue(1)},
      {"-0", JsonValue(0)},
      {"5.0", JsonValue(5.0)},
      {"1e2", JsonValue(100.0)},
      {"1E+2", JsonValue(100.0)},
      {"9223372036854775807", JsonValue(INT64_MAX)},
      {"-9223372036854775808", JsonValue(INT64_MIN)},
      // Too large for 64 bits: the nearest double rather than a wrong integer.
      {"9223372036854775808", JsonValue(9223372036854775808.0)},
      {"-9223372036854775809", JsonValue(-9223372036854775808.0)},
      {"100000000000000000000", JsonValue(1e20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<JsonValue> value = JsonReader::Read(c.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.expected);
  }
}

TEST(JsonReader, TextThatIsNotAJsonObjectGivesNoDictionary) {
  const size_t depth = JsonReader::MaxDepth;
  // The object counts as a level too, so MaxDepth arrays inside it are one level too many and
  // MaxDepth - 1 arrays just fit. Were MaxDepth 3, tooDeep would be {"a":[[[]]]} with four levels
  // and deepest {"a":[[]]} with three.
  const std::string tooDeep = "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
  const std::string deepest = "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  // [1,2] and "text" are valid JSON but not objects. 1e400 is beyond the range of a double, the
  // byte FF never occurs in UTF-8, and a line break inside a string has to be escaped.
  const std::vector<std::string> bad = {"",
                                        "not json",
                                        "{",
                                        "{\"a\":1} x",
                                        "[1,2]",
                                        "\"text\"",
                                        "{'a':1}",
                                        "{\"a\":NaN}",
                                        "{\"a\":1e400}",
                                        "{\"a\":\"\xff\"}",
                                        "{\"a\":\"line\nbreak\"}",
                                        tooDeep};
  for (const std::string& text : bad) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_FALSE(JsonReader::ReadDict(text).has_value());
    EXPECT_TRUE(Parser::GetDict(text).Empty());
  }
  EXPECT_TRUE(JsonReader::ReadDict(deepest).has_value());
  EXPECT_TRUE(JsonReader::ReadDict(" {\"a\" : [ 1 , {} ] }\n").has_value());
}

TEST(JsonReader, ARepeatedKeyKeepsItsLastValue) {
  JsonDict small = *JsonReader::ReadDict(R"({"a":1,"b":2,"a":3})");
  EXPECT_EQ(small.Size(), 2u);
  EXPECT_EQ(*small.Find("a"), JsonValue(3));

  std::string text = "{";
  // Forty pairs over twenty names: k0 is given 0 and then 20, k19 is given 19 and then 39. The
  // last comma then makes way for the closing brace.
  for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i % 20) + "\":" + std::to_string(i) + ",";
  text.back() = '}';
  JsonDict large = *JsonReader::ReadDict(text);
  EXPECT_EQ(large.Size(), 20u);
  EXPECT_EQ(*large.Find("k0"), JsonValue(20));
  EXPECT_EQ(*large.Find("k19"), JsonValue(39));
}

TEST(JsonWriter, EscapesStringsExactly) {
  JsonDict dict;
  dict.Add("s", std::string("q\"b\\c\b\f\n\r\t\x01\x1f\x7f/ ~\xc3\xa9\xe2\x80\xa8\xf0\x9f\x98\x80"));
  dict.Add("k\"\n", JsonValue());
  // Control characters, DEL and the characters outside ASCII are escaped, the slash is not. F0 9F
  // 98 80 is U+1F600, above FFFF, so it takes a surrogate pair: less 10000 hex it is F600, whose
  // upper ten bits (3D) give d83d and lower ten (200) give de00.
  EXPECT_EQ(JsonWriter::Write(dict),
            R"({"s":"q\"b\\c\b\f\n\r\t\u0001\u001f\u007f/ ~\u00e9\u2028\ud83d\ude00","k\"\n":null})");
  std::optional<JsonDict> back = JsonReader::ReadDict(JsonWriter::Write(dict));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, dict);
}

TEST(JsonWriter, RefusesWhatJsonCannotHold) {
  // In turn: a continuation byte with no lead, an overlong zero, the surrogate D800, a three-byte
  // sequence cut short, 110000 hex just past the last code point, and a byte UTF-8 never uses.
  for (const char* bad : {"\x80", "\xc0\x80", "\xed\xa0\x80", "\xe2\x82", "\xf4\x90\x80\x80", "a\xffz"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(JsonWriter::Write(JsonValue(bad)), std::invalid_argument);
  }
  EXPECT_THROW(JsonWriter::Write(JsonValue(std::nan(""))), std::invalid_argument);
  EXPECT_THROW(JsonWriter::Write(JsonValue(std::numeric_limits<float>::infinity())), std::invalid_argument);
}

TEST(JsonWriter, WritesNumbersInTheirShortestExactForm) {
  struct Case {
    JsonValue value;
    const char* text;
  };
  // The digits are the fewest that give the value back in its own width, so 0.1f is 0.1 and not
  // its longer expansion as a double. A whole number loses its fraction (5.0f gives 5), yet
  // negative zero keeps one, because -0 would read back as integer 0.
  const Case cases[] = {
      {JsonValue(0.1f), "0.1"},
      {JsonValue(5.0f), "5"},
      {JsonValue(1e20f), "1E+20"},
      {JsonValue(-0.0f), "-0.0"},
      {JsonValue(FLT_MAX), "3.4028235E+38"},
      {JsonValue(1e-45f), "1E-45"},
      {JsonValue(0.1), "0.1"},
      {JsonValue(0.30000000000000004), "0.30000000000000004"},
      {JsonValue(1e-5), "1E-05"},
      {JsonValue(123456.0), "123456"},
      {JsonValue(DBL_MAX), "1.7976931348623157E+308"},
      {JsonValue(INT64_MIN), "-9223372036854775808"},
      {JsonValue(true), "true"},
      {JsonValue(JsonList{JsonValue(1), JsonValue(), JsonValue("a")}), R"([1,null,"a"])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonWriter::Write(c.value), c.text);
  }
}

TEST(JsonWriter, FloatsAndDoublesReadBackToTheSameValue) {
  // Walk bit patterns across the whole range of each width.
  for (uint32_t bits = 1; bits < 0x7f800000u; bits += 0x00012345u) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    JsonDict dict;
    dict.Add("v", JsonValue(f));
    JsonDict back = Parser::GetDict(JsonWriter::Write(dict));
    ASSERT_EQ(Parser::GetFloat(&back, "v", -1.0f), f) << JsonWriter::Write(dict);
  }
  for (uint64_t bits = 1; bits < 0x7ff0000000000000u; bits += 0x0000123456789abcu) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    std::optional<JsonValue> back = JsonReader::Read(JsonWriter::Write(JsonValue(d)));
    ASSERT_TRUE(back.has_value());
    // A double without a fraction can be written without one, as 123456.0 is written 123456, and
    // the reader then makes it an integer; it is converted back before comparing.
    ASSERT_EQ(back->IsInteger() ? static_cast<double>(back->AsInteger()) : back->AsDouble(), d);
  }
}

}  // namespace

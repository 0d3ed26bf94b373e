// Identifiers in their standard text form, and grouped numbers.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <regex>
#include <set>
#include <string>

#include "common/util/Formatter.h"
#include "common/util/GuidHelper.h"

namespace {

TEST(GuidHelper, NewGuidIsARandomIdentifierInTheStandardForm) {
  // The 4 that opens the third group marks a random (version 4) identifier, and 8, 9, a or b in
  // the fourth marks the standard variant. Only lower-case digits match.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string id = GuidHelper::NewGuid();
    ASSERT_EQ(id.size(), 36u);
    ASSERT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

// The cases sit on the edges: 999 and 1000 around the first comma, -12 where the sign must not
// count as a digit, and INT_MIN, whose positive value doesn't fit in an int.
TEST(Formatter, GroupsThousandsWithCommasInTheCLocale) {
  struct Case {
    int number;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {-1234567, "-1,234,567"},
      {-12, "-12"},
      {INT_MAX, "2,147,483,647"},
      {INT_MIN, "-2,147,483,648"},
  };
  for (const Case& c : cases) EXPECT_EQ(Formatter::FormatNumber(c.number), c.text) << c.number;
}

// Group sizes use the C library's form: one byte per group from the right, the last one repeating.
// So "\3\2" splits 123456789 into 789, 56, 34 and 12. CHAR_MAX stops the grouping, leaving 1234
// whole, and an empty string means no groups. A separator may take several bytes.
TEST(Formatter, FollowsTheSeparatorAndGroupSizesOfALocale) {
  EXPECT_EQ(Formatter::FormatNumber(1234567, ".", "\3"), "1.234.567");
  EXPECT_EQ(Formatter::FormatNumber(123456789, ",", "\3\2"), "12,34,56,789");
  EXPECT_EQ(Formatter::FormatNumber(-1234567, "\u202f", "\3"), "-1\u202f234\u202f567");
  EXPECT_EQ(Formatter::FormatNumber(1234567, " ", std::string("\3") + static_cast<char>(CHAR_MAX)), "1234 567");
  EXPECT_EQ(Formatter::FormatNumber(1234567, ",", ""), "1234567");
}

TEST(Formatter, UsesTheGroupSeparatorOfTheCurrentLocale) {
  // The test runner provides a generated de_DE locale; without it there is nothing to compare.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale here";
  const std::string text = Formatter::FormatNumber(-1234567);
  // The old locale goes back before the result is checked, from a string copy, because a later
  // setlocale call may overwrite the text its earlier result pointed to.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(text, "-1.234.567");
}

}  // namespace

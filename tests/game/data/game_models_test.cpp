// The four game models in their stored JSON form: plain property names, defaults when absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data_service/json/Parser.h"
#include "data_service/internal/JsonWriter.h"
#include "game/data/MasterStage.h"
#include "game/data/MasterStageGroup.h"
#include "game/data/UserInfo.h"
#include "game/data/UserStage.h"

namespace {

// The stored text of a model, split into its members' texts, sorted: the members' order carries
// no meaning, but each member's text is compared exactly (an int stored as 11.0 is a fault a
// comparison of parsed values would miss).
std::vector<std::string> StoredMembers(const BaseModel& model) {
  // The splitter scans the written text once by character and never parses it, so number formats
  // and spacing reach the comparison untouched.
  const std::string text = DataServiceInternal::JsonWriter::Write(model.GetDict());
  EXPECT_TRUE(text.size() >= 2 && text.front() == '{' && text.back() == '}') << text;
  std::vector<std::string> members;
  std::string member;
  int depth = 0;
  bool inString = false, escaped = false;
  // The loop leaves out the outer braces. Writing the bound as i + 1 < size keeps an empty text
  // from wrapping the unsigned size round.
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // A backslash shields just the one character after it: \" stays inside the string, while in
      // \\" the quote ends it.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == ',' && depth == 0) {
      // Only a comma outside strings and nested brackets ends a member, so "ListStageId":["1","2"]
      // stays one piece.
      members.push_back(member);
      member.clear();
      continue;
    }
    member.push_back(c);
  }
  // No comma follows the last member, so it is added here; for {} there is nothing to add.
  if (!member.empty()) members.push_back(member);
  std::sort(members.begin(), members.end());
  return members;
}

using Members = std::vector<std::string>;

// The model starts default-constructed, so a property absent from the text shows the model's own
// default.
template <class T>
T Read(const std::string& text) {
  T model;
  const JsonDict dict = Parser::GetDict(text);
  model.ParseDict(&dict);
  return model;
}

TEST(GameModels, AreStoredUnderTheirPlainPropertyNames) {
  MasterStageGroup group;
  group.SetId("1");
  group.SetListStageId({"1", "2"});
  MasterStage stage;
  stage.SetId("7");
  stage.SetTargetScore(11);
  UserInfo userInfo;
  userInfo.SetId("1");
  userInfo.SetPlayCount(3);
  UserStage userStage;
  userStage.SetId("7");

  EXPECT_EQ(StoredMembers(group), (Members{R"("Id":"1")", R"("ListStageId":["1","2"])"}));
  EXPECT_EQ(StoredMembers(stage), (Members{R"("Id":"7")", R"("TargetScore":11)"}));
  EXPECT_EQ(StoredMembers(userInfo), (Members{R"("Id":"1")", R"("PlayCount":3)"}));
  EXPECT_EQ(StoredMembers(userStage), (Members{R"("Id":"7")"}));

  MasterStage negative;
  negative.SetId("8");
  // The smallest int is spelled as a subtraction because 2147483648 does not fit an int as a
  // literal.
  negative.SetTargetScore(-2147483647 - 1);
  EXPECT_EQ(StoredMembers(negative), (Members{R"("Id":"8")", R"("TargetScore":-2147483648)"}));
}

TEST(GameModels, ReadBackFromTheirJsonAndDefaultWhatIsMissing) {
  // The list comes before Id and its entries are not in ascending order: neither the members'
  // order nor sorting may affect what is read.
  EXPECT_EQ(Read<MasterStageGroup>(R"({"ListStageId":["3","1"],"Id":"2"})").ListStageId(),
            (std::vector<std::string>{"3", "1"}));
  EXPECT_EQ(Read<MasterStage>(R"({"Id":"7","TargetScore":11})").TargetScore(), 11);
  EXPECT_EQ(Read<UserInfo>(R"({"PlayCount":4,"Id":"1"})").PlayCount(), 4);

  EXPECT_TRUE(Read<MasterStageGroup>(R"({"Id":"2"})").ListStageId().empty());
  EXPECT_EQ(Read<UserInfo>(R"({"Id":"1"})").PlayCount(), 0);
  EXPECT_EQ(Read<UserStage>(R"({"Id":"9"})").Id(), "9");
}

}  // namespace

// The four game models in their stored JSON form: plain property names, defaults when absent.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "data_service/Parser.h"
#include "data_service/internal/JsonWriter.h"
#include "game/data/MasterStage.h"
#include "game/data/MasterStageGroup.h"
#include "game/data/UserInfo.h"
#include "game/data/UserStage.h"

namespace {

// Writing the dictionary out and parsing the text again lets the tests compare JSON values, so key
// order and spacing in the written text do not matter.
nlohmann::json Stored(const BaseModel& model) {
  return nlohmann::json::parse(DataServiceInternal::JsonWriter::Write(model.GetDict()));
}

// T needs a default constructor and a ParseDict that takes a pointer. The dictionary dies on
// return, so a model has to take what it needs from it during ParseDict.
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

  // Whole objects are compared, so an extra key fails just as a missing one does. Types count too:
  // an id is the string "7", a score the number 11.
  EXPECT_EQ(Stored(group), nlohmann::json::parse(R"({"ListStageId":["1","2"],"Id":"1"})"));
  EXPECT_EQ(Stored(stage), nlohmann::json::parse(R"({"Id":"7","TargetScore":11})"));
  EXPECT_EQ(Stored(userInfo), nlohmann::json::parse(R"({"Id":"1","PlayCount":3})"));
  EXPECT_EQ(Stored(userStage), nlohmann::json::parse(R"({"Id":"7"})"));
}

TEST(GameModels, ReadBackFromTheirJsonAndDefaultWhatIsMissing) {
  EXPECT_EQ(Read<MasterStageGroup>(R"({"ListStageId":["3","1"],"Id":"2"})").ListStageId(),
            (std::vector<std::string>{"3", "1"}));
  EXPECT_EQ(Read<MasterStage>(R"({"Id":"7","TargetScore":11})").TargetScore(), 11);
  EXPECT_EQ(Read<UserInfo>(R"({"PlayCount":4,"Id":"1"})").PlayCount(), 4);

  // A missing list reads as empty and a missing count as 0.
  EXPECT_TRUE(Read<MasterStageGroup>(R"({"Id":"2"})").ListStageId().empty());
  EXPECT_EQ(Read<UserInfo>(R"({"Id":"1"})").PlayCount(), 0);
  EXPECT_EQ(Read<UserStage>(R"({"Id":"9"})").Id(), "9");
}

}  // namespace

// Reading OnShow parameters: every form a screen or popup accepts, and everything it turns down,
// read through each reader so one form is never mistaken for another.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/ShowParameters.h"

namespace {

// Sends a table of parameter lists through Text, Find<int> and Find<Stage> and compares each
// answer with the table, where an empty optional means the reader must find nothing. Since every
// row passes through all three readers, a value accepted by one is also shown to be refused by the
// others. A second test checks that Find returns the address of the stored object.
struct Stage {
  int id = 0;
};

struct Case {
  const char* name;
  UiObject::Parameters param;
  size_t index;
  std::optional<std::string> text;  // what Text reads, nothing for none
  std::optional<int> number;        // what Find<int> reads
  std::optional<int> stage;         // the id of what Find<Stage> reads
};

TEST(ShowParameters, EachReaderTakesItsOwnFormsOnlyAndNothingPastTheEnd) {
  // A typed variable, because a bare nullptr would be held as std::nullptr_t and not as const
  // char*.
  const char* nullText = nullptr;
  Stage elsewhere{6};
  const std::vector<Case> cases = {
      {"a string", {std::string("Title")}, 0, "Title", {}, {}},
      {"a C string", {"Message"}, 0, "Message", {}, {}},
      {"a null C string reads as empty", {nullText}, 0, "", {}, {}},
      {"an int", {7}, 0, {}, 7, {}},
      {"the second of two", {1, 2}, 1, {}, 2, {}},
      {"a long is not an int", {7L}, 0, {}, {}, {}},
      {"a float is not an int", {7.0f}, 0, {}, {}, {}},
      {"a stage by value", {Stage{3}}, 0, {}, {}, 3},
      {"a shared stage", {std::make_shared<Stage>(Stage{4})}, 0, {}, {}, 4},
      {"a shared const stage", {std::make_shared<const Stage>(Stage{5})}, 0, {}, {}, 5},
      {"an empty shared stage", {std::shared_ptr<Stage>()}, 0, {}, {}, {}},
      {"a pointer to a stage is no form", {&elsewhere}, 0, {}, {}, {}},
      {"an empty value", {std::any()}, 0, {}, {}, {}},
      {"no parameters", {}, 0, {}, {}, {}},
      {"past the end", {std::string("Title"), 1}, 2, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShowParameters::Text(c.param, c.index), c.text);
    const int* number = ShowParameters::Find<int>(c.param, c.index);
    // Turning the pointer into an optional lets "not found" and a wrong value fail the same
    // comparison without dereferencing null.
    EXPECT_EQ(number ? std::optional<int>(*number) : std::nullopt, c.number);
    const Stage* stage = ShowParameters::Find<Stage>(c.param, c.index);
    EXPECT_EQ(stage ? std::optional<int>(stage->id) : std::nullopt, c.stage);
  }
}

TEST(ShowParameters, FindPointsAtTheValueHeldNotACopy) {
  auto shared = std::make_shared<Stage>(Stage{1});
  const UiObject::Parameters param = {Stage{2}, shared};
  EXPECT_EQ(ShowParameters::Find<Stage>(param, 0), std::any_cast<Stage>(&param[0]));
  // For a shared stage the result is the object pointed to, not the shared_ptr held in the list.
  EXPECT_EQ(ShowParameters::Find<Stage>(param, 1), shared.get());
}

}  // namespace

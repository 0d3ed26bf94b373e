// UI building blocks: data-bound elements and their list, the object switcher, template cloning.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "ui/elements/BaseElement.h"
#include "ui/elements/ListElement.h"
#include "ui/elements/ObjectSwitcher.h"
#include "ui/UiUtil.h"

using engine::SceneObject;

namespace {

// Global because the elements are made by a template and have no link to the fixture. The
// fixture's constructor empties it for each test.
std::vector<std::string> g_calls;

// Writes down each hook call with its number. The cast throws if the data is not an int, so
// elements added without data rely on the hooks not being handed an empty value.
class NumberElement : public BaseElement {
 protected:
  void OnSetData(const std::any& d) override { g_calls.push_back("set " + std::to_string(std::any_cast<int>(d))); }
  void OnGetData(const std::any& d) override { g_calls.push_back("get " + std::to_string(std::any_cast<int>(d))); }
};

class Elements : public testsupport::EngineTest {
 protected:
  Elements() {
    g_calls.clear();
    // The template is built with a position and scale of its own, so that a copy that loses them
    // can be told from one that keeps them.
    engine::Templates::Register("Test/NumberElement", [](SceneObject& root) {
      root.AddComponent<NumberElement>();
      root.transform().SetLocalPosition({10, 20, 0});
      root.transform().SetLocalScale({2, 2, 2});
      root.SetActive(false);  // the template may stay hidden; its copies are shown
    });
    listObject = SceneObject::Create("List");
    // Away from the origin, so that local and world positions differ: a copy that kept its world
    // position would get the local position (-490, -480) in place of (10, 20).
    listObject->transform().SetLocalPosition({500, 500, 0});
    list = listObject->AddComponent<ListElement>();
    list->elementTemplate = "Test/NumberElement";
  }
  SceneObject* listObject;
  ListElement* list;
};

}  // namespace

TEST_F(Elements, ListAddsActiveCopiesInOrderWithTheTemplatesLocalValues) {
  for (int i = 1; i <= 3; ++i) ASSERT_NE(list->Add(i), nullptr);
  ASSERT_EQ(list->Count(), 3);
  // Compared before the loop, because each GetData below adds a "get" line of its own.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"set 1", "set 2", "set 3"}));
  for (int i = 0; i < 3; ++i) {
    BaseElement* e = list->Elements()[static_cast<size_t>(i)].get();
    EXPECT_EQ(std::any_cast<int>(e->GetData()), i + 1);
    // The template was switched off, so Add itself has to make the copy active.
    EXPECT_TRUE(e->sceneObject().activeInHierarchy());
    EXPECT_EQ(e->transform().parent(), &listObject->transform());
    EXPECT_EQ(e->transform().GetSiblingIndex(), i);
    EXPECT_EQ(e->transform().localPosition(), glm::vec3(10, 20, 0));
    EXPECT_EQ(e->transform().localScale(), glm::vec3(2, 2, 2));
  }
  EXPECT_EQ(g_calls.back(), "get 3");
}

TEST_F(Elements, RemoveTakesOnlyItsOwnElementsAndRemoveAllEmptiesTheList) {
  list->RemoveAll();  // empty: nothing happens
  engine::Handle<BaseElement> a = list->Add();
  engine::Handle<BaseElement> b = list->Add();
  // The same type as the list's elements but never added to it: Remove must go by membership, not
  // by type, and leave this one alive.
  auto* stranger = SceneObject::Create("Stranger")->AddComponent<NumberElement>();
  list->Remove(stranger);
  EXPECT_EQ(list->Count(), 2);
  Step();
  EXPECT_TRUE(stranger->IsAlive());

  list->Remove(a.get());
  // The count drops inside Remove, and b moves up to index 0. The object itself lives on until the
  // frame ends, so the handle is tested after a Step.
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Elements()[0], b);
  Step();
  EXPECT_FALSE(a);
  // A second element beside b, so that RemoveAll has more than one to take.
  list->Add();
  list->RemoveAll();
  EXPECT_EQ(list->Count(), 0);
  Step();
  EXPECT_FALSE(b);
}

TEST_F(Elements, AddWithAnUnknownTemplateGivesNothing) {
  testsupport::LogRecorder log;
  list->elementTemplate = "Test/Missing";
  EXPECT_EQ(list->Add(), nullptr);
  // A failed Add must not leave an empty entry in the list.
  EXPECT_EQ(list->Count(), 0);
  EXPECT_TRUE(log.Contains("Test/Missing"));
}

TEST_F(Elements, SwitcherShowsExactlyTheEntriesNamedAndStartsOnItsDefault) {
  auto* owner = SceneObject::Create("Switcher");
  auto* switcher = owner->AddComponent<ObjectSwitcher>();
  std::vector<SceneObject*> entries;
  // Two entries share the name "Lose" and must be shown together, while "win" differs from "Win"
  // in case and must stay hidden.
  for (const char* name : {"Win", "Lose", "Lose", "win"}) {
    entries.push_back(SceneObject::Create(name, &owner->transform()));
    switcher->listObject.emplace_back(entries.back());
  }
  // Set before the first frame, which is when the switcher applies its default.
  switcher->defaultName = "Win";
  auto shown = [&] {
    std::vector<bool> s;
    for (auto* e : entries) s.push_back(e->activeSelf());
    return s;
  };
  Step();
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
  switcher->Switch("Lose");
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, false}));
  // From here on shown() must not be used, since it would read the destroyed entry; the last check
  // leaves out index 1 for the same reason.
  entries[1]->DestroyNow();
  switcher->Switch("Nobody");  // a destroyed entry is skipped, the rest hide
  EXPECT_FALSE(entries[0]->activeSelf() || entries[2]->activeSelf() || entries[3]->activeSelf());
}

TEST_F(Elements, CloneKeepsTheTemplatesLayoutUnderAScaledParent) {
  engine::Templates::Register("Test/Badge", [](SceneObject& root) {
    auto* rt = root.AddComponent<engine::RectTransform>();
    // Anchored to the parent's upper-right corner with the pivot in its own, so the anchored
    // position is the distance between the two corners.
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({200, 80});
    rt->SetAnchoredPosition({-30, -40});
    // The turn goes around the pivot, which is the upper-right corner, so it does not move the
    // corner measured at the end.
    root.transform().SetLocalEulerAngles({0, 0, 10});
  });
  auto* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>()->FitToScreen(engine::Canvas::kReferenceResolution);
  auto* parent = SceneObject::Create("Parent", &canvas->transform());
  parent->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 400});
  // Half size, to catch a clone that keeps its world scale: it would end up with a local scale of
  // 2, where the template's 1 is expected.
  parent->transform().SetLocalScale({0.5f, 0.5f, 1});

  SceneObject* copy = UiUtil::Clone("Test/Badge", parent);
  ASSERT_NE(copy, nullptr);
  auto* rt = copy->GetComponent<engine::RectTransform>();
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-30, -40));
  EXPECT_EQ(rt->sizeDelta(), glm::vec2(200, 80));
  EXPECT_EQ(rt->anchorMin(), glm::vec2(1, 1));
  EXPECT_EQ(rt->pivot(), glm::vec2(1, 1));
  EXPECT_EQ(copy->transform().localScale(), glm::vec3(1, 1, 1));
  EXPECT_NEAR(copy->transform().localEulerAngles().z, 10.0f, 1e-3f);
  // Its corner sits 30 × 0.5 in from the parent's upper-right corner on the screen.
  engine::Rect parentBox = parent->GetComponent<engine::RectTransform>()->WorldBounds();
  glm::vec3 corners[4];
  rt->GetWorldCorners(corners);
  // Index 2 is the upper-right corner. Downwards the offset is 40 × 0.5 = 20, taken off the
  // parent's top edge.
  EXPECT_NEAR(corners[2].x, parentBox.x + parentBox.width - 15, 1e-3f);
  EXPECT_NEAR(corners[2].y, parentBox.y + parentBox.height - 20, 1e-3f);
}

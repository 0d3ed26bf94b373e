// The blinking text and the rising "+N" label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "common/util/CommonUtil.h"
#include "engine/core/BlockPool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

using engine::SceneObject;

namespace {

// Records the label's text at the end of every frame.
class TextWatcher : public engine::Component {
 public:
  engine::Handle<engine::Text> label;
  std::vector<std::string> seen;
  void OnAfterFrame() override {
    if (label) seen.push_back(label->text());
  }
};

class TextEffects : public testsupport::EngineTest {
 protected:
  TextEffects() {
    auto* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    labelObject = SceneObject::Create("Label", &canvas->transform());
    rect = labelObject->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({300, 100});
    rect->SetAnchoredPosition({20, 300});
    label = labelObject->AddComponent<engine::Text>();
    label->SetText("before");
    host = SceneObject::Create("Host")->AddComponent<TextWatcher>();
    host->label = label;
  }
  SceneObject* labelObject;
  engine::RectTransform* rect;
  engine::Text* label;
  TextWatcher* host;
};

}  // namespace

TEST_F(TextEffects, BlinkTextBlinksFourTimesOver1Point2SecondsAndEndsEmpty) {
  host->StartRoutine(CommonUtil::BlinkText(label, "SPEED UP"));
  EXPECT_EQ(label->text(), "SPEED UP");
  Step(23, 0.05f);
  EXPECT_EQ(engine().runningRoutineCount(), 1u) << "still waiting out its last 0.15 s";
  Step(1, 0.05f);
  EXPECT_EQ(engine().runningRoutineCount(), 0u) << "done after eight waits of 0.15 s";
  Step(4, 0.05f);
  // Runs of equal texts, frame by frame: on, off, four times, and off at the end.
  std::vector<std::string> runs;
  for (const std::string& t : host->seen) {
    if (runs.empty() || runs.back() != t) runs.push_back(t);
  }
  EXPECT_EQ(runs, (std::vector<std::string>{"SPEED UP", "", "SPEED UP", "", "SPEED UP", "", "SPEED UP", ""}));
  EXPECT_EQ(label->text(), "");
}

TEST_F(TextEffects, BlinkTextSkipsALabelThatWasDestroyed) {
  host->StartRoutine(CommonUtil::BlinkText(label, "MAX SPEED"));
  Step(4, 0.05f);
  labelObject->DestroyNow();
  Step(30, 0.05f);
  EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

// Anchored at the parent's centre, at its top edge, and stretched over its lower half: the
// label rises by `up` from where it stands in every case, and ends where it began.
TEST_F(TextEffects, PlusEffectRisesByUpFromWhereItStandsThenPutsTextAndPositionBack) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax;
  };
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}},
      {"top", {0.5f, 1.0f}, {0.5f, 1.0f}},
      {"lower half", {0.0f, 0.0f}, {1.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rect->SetAnchorMin(c.anchorMin);
    rect->SetAnchorMax(c.anchorMax);
    rect->SetAnchoredPosition({20, -60});
    label->SetText("before");
    const float startY = labelObject->transform().localPosition().y;
    int finished = 0;
    CommonUtil::PlusEffect(label, "+1", 50, [&] { ++finished; });
    EXPECT_EQ(label->text(), "+1");
    float lastY = startY;
    for (int frame = 0; frame < 9; ++frame) {
      Step(1, 0.05f);
      const float y = labelObject->transform().localPosition().y;
      EXPECT_GE(y, lastY) << "frame " << frame;
      EXPECT_LE(y, startY + 50.0f + 1e-3f) << "frame " << frame;
      lastY = y;
    }
    EXPECT_GT(lastY, startY + 45.0f) << "close to the top of its rise";
    EXPECT_EQ(finished, 0);
    Step(2, 0.05f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(label->text(), "before");
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(20, -60));
  }
}

TEST_F(TextEffects, PlusEffectSkipsAnEmptyOnfinish) {
  testsupport::LogRecorder log;
  CommonUtil::PlusEffect(label, "+1", 50, {});
  Step(12, 0.05f);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  EXPECT_EQ(label->text(), "before");
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(20, 300));
}

// A coin taken in play shows "+N", and the speed-up blinks: once one of each has run, the next
// allocates nothing, its end callback included.
TEST_F(TextEffects, EffectsInPlayAllocateNothingOnceOneOfTheirKindHasRun) {
  struct Case {
    const char* name;
    void (*start)(TextWatcher*, engine::Text*, int*);
  };
  const Case cases[] = {
      {"plus",
       [](TextWatcher*, engine::Text* l, int* n) {
         // A checked handle in the capture, as the play screen's own chain has.
         engine::Handle<engine::Text> kept(l);
         CommonUtil::PlusEffect(l, "+5", 50, engine::Pooled{[kept, n] { *n += kept ? 1 : 0; }});
       }},
      {"blink",
       [](TextWatcher* h, engine::Text* l, int* n) {
         h->StartRoutine(CommonUtil::BlinkText(l, "MAX SPEED"));
         ++*n;
       }},
  };
  host->label = nullptr;  // the watcher's own record would allocate
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int warmUp = 0;
    c.start(host, label, &warmUp);
    Step(30, 0.05f);
    int done = 0;
    long allocations = 0;
    {
      testsupport::AllocationCounter counter;
      c.start(host, label, &done);
      Step(30, 0.05f);
      allocations = counter.count();
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(engine().runningRoutineCount(), 0u);
  }
}

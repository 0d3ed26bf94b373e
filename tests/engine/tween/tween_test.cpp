// Tweens: when they step, their ends, eases, delays, the time scale, targets that go away,
// kills, and callbacks that start or stop tweens.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

using engine::Ease;
using engine::SceneObject;
using engine::Tween;
using testsupport::EngineTest;

namespace {

constexpr float kQuarter = 0.25f;  // exact in binary, so progress lands on exact values

// Both a component and a graphic, so a fade has an object whose destruction can end it.
class FadingImage : public engine::Component, public engine::AlphaGraphic {
 public:
  float alpha() const override { return alpha_; }
  void SetAlpha(float a) override { alpha_ = a; }

 private:
  float alpha_ = 1.0f;
};

// A graphic that is no component. Tween::Alpha must refuse it, as shown at the end of
// ADestroyedGraphicStopsItsFade.
class NotAnObject : public engine::AlphaGraphic {
 public:
  float alpha() const override { return 0.0f; }
  void SetAlpha(float) override {}
};

class TweenTest : public EngineTest {
 protected:
  void Quarter(int frames = 1) { Step(frames, kQuarter); }
  // Made anew for each test, after the EngineTest base is constructed and before the test's body
  // runs.
  SceneObject* object = SceneObject::Create("tweened");
};

TEST_F(TweenTest, ValueStepsFromTheNextFrameEndsExactlyAtItsEndThenCompletes) {
  std::vector<float> values;
  // Starts at -1 so that a completion never called differs from one called before any step, which
  // would leave 0.
  int completedAfter = -1;
  Tween::Value(0.0f, 10.0f, 1.0f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear).OnComplete([&] {
    completedAfter = static_cast<int>(values.size());
  });
  EXPECT_TRUE(values.empty());
  // Four quarters fill the second; the two frames left over would show a step or a completion too
  // many.
  Quarter(6);
  EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
  EXPECT_EQ(completedAfter, 4);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, EndValueIsExactWhateverTheEaseOrRounding) {
  float last = 0.0f;
  // Compared exactly below: adding the scaled difference to 0.1f could miss 0.7f by a rounding, so
  // the last step has to give the end value itself.
  Tween::Value(0.1f, 0.7f, 0.1f, [&](float v) { last = v; }).SetEase(Ease::OutElastic);
  Step(10);
  EXPECT_EQ(last, 0.7f);
}

TEST_F(TweenTest, EasesTakeTheirStandardFormsAndTheDefaultIsOutQuad) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  // Worked at one half: OutExpo is 1 - 2^-5; OutElastic is 1 + 2^-5 * sin(510 degrees) = 1 + 1/64,
  // above 1 because it overshoots.
  const Case cases[] = {
      {Ease::Linear, 0.5f},         {Ease::InSine, 1.0f - 0.70710678f},
      {Ease::OutSine, 0.70710678f}, {Ease::InQuad, 0.25f},
      {Ease::OutQuad, 0.75f},       {Ease::OutExpo, 1.0f - 1.0f / 32.0f},
      {Ease::InExpo, 1.0f / 32.0f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutSine, 0.5f},      {Ease::OutCubic, 0.875f},
      {Ease::OutBounce, 0.765625f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f) << static_cast<int>(c.ease);
    EXPECT_EQ(engine::EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::EaseValue(c.ease, 1.0f), 1.0f);
  }
  float v = 0.0f;
  // No ease is set, so this shows the default: a quarter of a second is half the duration, and
  // OutQuad gives 1 - 0.5 * 0.5 = 0.75.
  Tween::Value(0.0f, 1.0f, 0.5f, [&](float x) { v = x; });
  Quarter();
  EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(TweenTest, TransformTweensStartFromTheValuesTheyFindWhenTheyBegin) {
  engine::Transform& t = object->transform();
  Tween::Scale(t, 3.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  Quarter();
  t.SetLocalScale(glm::vec3(2.0f));  // during the delay: the tween starts from here
  // The first of these frames uses up the delay, the second is half of the tween: from 2 to 3
  // gives 2.5. A start value read at creation would have given 2.
  Quarter(2);
  EXPECT_EQ(t.localScale(), glm::vec3(2.5f));
  Quarter();
  EXPECT_EQ(t.localScale(), glm::vec3(3.0f));

  Tween::LocalMove(t, glm::vec3(4.0f, 4.0f, 4.0f), 0.5f).SetEase(Ease::Linear);
  Quarter(3);
  EXPECT_EQ(t.localPosition(), glm::vec3(4.0f));
}

TEST_F(TweenTest, LocalMoveYLeavesTheOtherAxesToOthers) {
  engine::Transform& t = object->transform();
  t.SetLocalPosition({1.0f, 0.0f, 2.0f});
  Tween::LocalMoveY(t, 8.0f, 0.5f).SetEase(Ease::Linear);
  Quarter();
  // Moves x and z in the middle of the tween while keeping its y. A tween writing the whole
  // position would put 1 and 2 back on its next step.
  t.SetLocalPosition({5.0f, t.localPosition().y, 6.0f});
  Quarter();
  EXPECT_EQ(t.localPosition(), glm::vec3(5.0f, 8.0f, 6.0f));
}

TEST_F(TweenTest, IgnoringTheTimeScaleRunsWhileTheGameIsPaused) {
  engine().SetTimeScale(0.0f);
  float scaled = 0.0f;
  float real = 0.0f;
  bool done = false;
  Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
  Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { real = v; }).SetIgnoreTimeScale().OnComplete([&] { done = true; });
  Quarter(2);
  EXPECT_EQ(real, 1.0f);
  EXPECT_TRUE(done);
  EXPECT_EQ(scaled, 0.0f);
  // The scaled tween is held, not ended: it still counts as active.
  EXPECT_EQ(Tween::ActiveCount(), 1);
}

TEST_F(TweenTest, ATweenOfADestroyedTargetStopsWithoutCallingAnything) {
  int steps = 0;
  int completions = 0;
  SceneObject* car = SceneObject::Create("car");
  // Three ways of being tied to the car: a value given an owner, a tween of its transform and a
  // delayed call. Each must end with it.
  Tween::Value(*car, 0.0f, 1.0f, 1.0f, [&](float) { ++steps; }).OnComplete([&] { ++completions; });
  Tween::Scale(car->transform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
  Tween::DelayedCall(*car, 0.5f, [&] { ++completions; });
  Quarter();
  car->DestroyNow();
  // Two seconds, longer than any of the three needed, so a tween left alive would have completed
  // by now.
  Quarter(8);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ADestroyedGraphicStopsItsFade) {
  auto* image = object->AddComponent<FadingImage>();
  bool done = false;
  Tween::Alpha(*image, 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  Quarter();
  EXPECT_FLOAT_EQ(image->alpha(), 0.5f);
  // Only the component goes; its object lives on. The fade must therefore watch the graphic itself
  // and not just the object holding it.
  image->DestroyNow();
  Quarter(3);
  EXPECT_FALSE(done);
  EXPECT_EQ(Tween::ActiveCount(), 0);

  NotAnObject loose;
  EXPECT_THROW(Tween::Alpha(loose, 0.0f, 1.0f), std::invalid_argument);
}

TEST_F(TweenTest, KillStopsEveryTweenOfItsTargetOnlyAndCallsNothing) {
  SceneObject* other = SceneObject::Create("other");
  int completions = 0;
  Tween::Scale(object->transform(), 2.0f, 0.5f).OnComplete([&] { ++completions; });
  Tween::LocalMove(object->transform(), glm::vec3(1.0f), 0.5f).OnComplete([&] { ++completions; });
  // Adds 10 where the others add 1, so the total tells whose completion ran.
  auto survivor = Tween::Scale(other->transform(), 2.0f, 0.5f).OnComplete([&] { completions += 10; });
  Quarter();
  EXPECT_EQ(Tween::Kill(object->transform()), 2);
  // Taken after the kill, so the scale must stay where the one step left it, neither finished nor
  // put back.
  const glm::vec3 frozen = object->transform().localScale();
  Quarter(3);
  EXPECT_EQ(object->transform().localScale(), frozen);
  EXPECT_EQ(completions, 10);
  EXPECT_FALSE(survivor.IsActive());
}

TEST_F(TweenTest, AHandleGoesStaleOnceItsTweenEnds) {
  int calls = 0;
  auto handle = Tween::DelayedCall(0.25f, [&] { ++calls; });
  EXPECT_TRUE(handle.IsActive());
  Quarter();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(handle.IsActive());
  // Its slot is reused; the stale handle must not reach the new tween.
  auto next = Tween::DelayedCall(0.25f, [&] { calls += 10; });
  handle.Kill();
  handle.OnComplete([&] { calls += 100; });
  Quarter();
  // 1 from the first call and 10 from the second. A stale Kill that reached the new tween would
  // leave 1, and a stale OnComplete would add 100.
  EXPECT_EQ(calls, 11);
  next.Kill();
}

TEST_F(TweenTest, CompletionsMayChainTweensAndStepsMayKillTheirOwnTween) {
  // The pop of a shown object: up, then back down from the completion.
  engine::Transform& t = object->transform();
  // The tween back down is made while this one is completing, and needs two full frames of its
  // own: the scale still reads exactly 1.2 after the second frame and 1 after the fourth.
  Tween::Scale(t, 1.2f, 0.5f).SetEase(Ease::InSine).OnComplete([&] {
    Tween::Scale(t, 1.0f, 0.5f).SetEase(Ease::OutSine);
  });
  Quarter(2);
  EXPECT_FLOAT_EQ(t.localScale().x, 1.2f);
  Quarter(2);
  EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);

  int steps = 0;
  // Declared ahead of the tween because the step captures it by reference. It is assigned before
  // any step runs, since creating a tween does not call its setter.
  engine::TweenHandle self;
  self = Tween::Value(0.0f, 1.0f, 1.0f, [&](float) {
    ++steps;
    self.Kill();
  });
  Quarter(3);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, AFailingStepIsLoggedAndEndsOnlyItsOwnTween) {
  testsupport::LogRecorder log;
  float other = 0.0f;
  // Made before the healthy tween, so the exception must not keep later tweens from stepping in
  // the same frame. A count of one over three frames shows that the failed tween is not tried
  // again.
  Tween::Value(0.0f, 1.0f, 1.0f, [](float) { throw std::runtime_error("boom"); });
  Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { other = v; });
  Quarter(3);
  EXPECT_EQ(log.Count("boom"), 1);
  EXPECT_EQ(other, 1.0f);
}

TEST_F(TweenTest, ZeroDurationEndsAtItsFirstStep) {
  float v = 0.0f;
  bool done = false;
  Tween::Value(0.0f, 5.0f, 0.0f, [&](float x) { v = x; }).OnComplete([&] { done = true; });
  // Called with a tween already waiting, which has to live through it and still complete.
  Tween::Init();
  Quarter();
  EXPECT_EQ(v, 5.0f);
  EXPECT_TRUE(done);
}

}  // namespace

// A frame advances the live tweens alone, found slot by slot over several words of slots (past
// the pool made up front too), and in the order they hold their slots: of two tweens of one
// value, the later one's step is the one left.
TEST_F(TweenTest, ManyTweensOverMoreSlotsThanReservedStepInSlotOrderAndKilledOnesStop) {
  // 64 slots for 200 tweens, so the pool has to grow while earlier handles are in use; the kills
  // below go through those handles.
  Tween::Init(64);
  constexpr int kCount = 200;
  std::vector<int> steps(kCount, 0);
  std::vector<engine::TweenHandle> handles;
  for (int i = 0; i < kCount; ++i) {
    handles.push_back(Tween::Value(0.0f, 1.0f, 1.0f, [&steps, i](float) { ++steps[static_cast<size_t>(i)]; }));
  }
  // Killed before the first frame, so these must never step: their counts stay 0.
  for (int i = 0; i < kCount; i += 3) handles[static_cast<size_t>(i)].Kill();
  float shared = 0.0f;
  Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { shared = v; }).SetEase(Ease::Linear);
  // Writes the same variable as the tween before it. After a quarter they give 0.25 and 5.25, so
  // the value left tells which one stepped last.
  Tween::Value(5.0f, 6.0f, 1.0f, [&](float v) { shared = v; }).SetEase(Ease::Linear);
  Quarter();
  EXPECT_EQ(shared, 5.25f) << "the later slot steps last";
  Quarter(4);
  // The tweens left take four steps for their second; the fifth frame must add none.
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(steps[static_cast<size_t>(i)], i % 3 == 0 ? 0 : 4) << i;
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

// The decorative motions on 3D objects: the spin, the sine bob and the sine pulse, stepped with
// exact frame times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include <glm/glm.hpp>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/ObjectPool.h"
#include "gameplay/decor/EulerTurn.h"
#include "gameplay/decor/Rotate.h"
#include "gameplay/decor/SinMove.h"
#include "gameplay/decor/SinScale.h"
#include "gameplay/decor/SinePhase.h"

using engine::SceneObject;

namespace {

constexpr float kPi = 3.14159265f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

class DecorMotion : public testsupport::EngineTest {
 protected:
  // Frames of 1/30 s; 30 of them make one second.
  void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 30.0f))); }
};

struct SpinCase {
  const char* name;
  glm::ivec3 rates;
  float timeScale;
  float seconds;
  glm::vec3 forward;  // where the object's forward points afterwards, world space
  glm::vec3 up;
};

void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

class RotateSpin : public DecorMotion, public ::testing::WithParamInterface<SpinCase> {};

// The object starts yawed a quarter turn (forward +x), so a spin about its own x differs from
// one about the world's x.
TEST_P(RotateSpin, TurnsAboutItsOwnAxesByRateTimesScaledTime) {
  const SpinCase& c = GetParam();
  SceneObject* o = SceneObject::Create("Spinner");
  o->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  auto* rotate = o->AddComponent<Rotate>();
  rotate->x = c.rates.x;
  rotate->y = c.rates.y;
  rotate->z = c.rates.z;
  engine::Time::SetTimeScale(c.timeScale);
  Seconds(c.seconds);
  ExpectNear(o->transform().forward(), c.forward);
  ExpectNear(o->transform().up(), c.up);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RotateSpin,
    ::testing::Values(SpinCase{"YawQuarterTurn", {0, 90, 0}, 1.0f, 1.0f, {0, 0, -1}, {0, 1, 0}},
                      SpinCase{"YawBackwards", {0, -45, 0}, 1.0f, 2.0f, {0, 0, 1}, {0, 1, 0}},
                      SpinCase{"PitchAboutOwnX", {90, 0, 0}, 1.0f, 1.0f, {0, -1, 0}, {1, 0, 0}},
                      SpinCase{"RollLeavesForward", {0, 0, 180}, 1.0f, 1.0f, {1, 0, 0}, {0, -1, 0}},
                      SpinCase{"HalfTimeScaleHalfTurn", {0, 180, 0}, 0.5f, 1.0f, {0, 0, -1}, {0, 1, 0}},
                      SpinCase{"PausedTimeStandsStill", {0, 90, 0}, 0.0f, 1.0f, {1, 0, 0}, {0, 1, 0}},
                      SpinCase{"AllZeroStandsStill", {0, 0, 0}, 1.0f, 1.0f, {1, 0, 0}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no rates the rotation is never written: one set by another, even one no Euler triple
// holds exactly, is kept to the bit, frame after frame.
TEST_F(DecorMotion, RotateWithNoRatesLeavesOthersFreeToSetTheRotation) {
  SceneObject* o = SceneObject::Create("Still");
  o->AddComponent<Rotate>();
  Step();
  const glm::quat set = glm::normalize(glm::quat(0.9f, 0.31f, -0.17f, 0.23f));
  o->transform().SetLocalRotation(set);
  Step(5);
  const glm::quat kept = o->transform().localRotation();
  EXPECT_EQ(kept.w, set.w);
  EXPECT_EQ(kept.x, set.x);
  EXPECT_EQ(kept.y, set.y);
  EXPECT_EQ(kept.z, set.z);
}

// The kept sine of the phase against the sine of its angle, over many turns, at steps that
// stay and steps that change every frame.
TEST(SinePhaseTest, KeepsTheSineOfItsAngleOverManyTurns) {
  struct Case {
    const char* name;
    std::function<float(int)> step;  // of frame n
  };
  const Case cases[] = {
      {"a bob at 60 frames a second", [](int) { return 4.0f / 60.0f; }},
      {"a flicker at 30 frames a second", [](int) { return 40.0f / 30.0f; }},
      {"a window's wandering frame times", [](int n) { return 7.85f * (0.015f + 0.003f * static_cast<float>(n % 7)); }},
  };
  for (const Case& c : cases) {
    SinePhase phase;
    float worst = 0.0f;
    for (int n = 0; n < 20000; ++n) {
      worst = std::max(worst, std::abs(phase.Sine() - std::sin(phase.angle())));
      phase.Advance(c.step(n));
      ASSERT_GE(phase.angle(), 0.0f) << c.name;
      ASSERT_LE(phase.angle(), 6.2831855f) << c.name;
    }
    EXPECT_LT(worst, 2e-5f) << c.name;
  }
}

TEST(EulerTurnTest, GivesTheQuaternionOfItsTurnAsTheTransformBuildsIt) {
  EulerTurn turn;
  const glm::vec3 turns[] = {{0, 0, 0}, {0, -6, 0}, {0, -6, 0}, {0, 0, 9}, {12, 30, -45}, {0, -6, 0}};
  for (const glm::vec3& degrees : turns) {
    const glm::quat expected = engine::Transform::EulerToQuat(degrees);
    const glm::quat got = turn.Of(degrees);
    EXPECT_EQ(got, expected) << degrees.x << " " << degrees.y << " " << degrees.z;
  }
}

// SinMove and SinScale share their phase rule; each case reads back what its component drives.
struct WaveCase {
  const char* name;
  std::function<void(SceneObject&)> add;        // adds the component, with a peak of 2
  std::function<glm::vec3(SceneObject&)> read;  // what it moves
  glm::vec3 start;                              // that value when the component was created
  glm::vec3 peakOffset;                         // the value at sin = 1, less the start
};

void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class SineWave : public DecorMotion, public ::testing::WithParamInterface<WaveCase> {
 protected:
  SceneObject* Make() {
    const WaveCase& c = GetParam();
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetPosition({100.0f, 0.0f, 0.0f});
    parent->transform().SetLocalScale(glm::vec3(3.0f));
    SceneObject* o = SceneObject::Create("Wave", &parent->transform());
    o->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    o->transform().SetLocalScale({0.5f, 1.0f, 1.5f});
    c.add(*o);
    return o;
  }
  glm::vec3 At(float angle) const { return GetParam().start + std::sin(angle) * GetParam().peakOffset; }
};

// With a phase speed of π per second and frames of 1/30 s, frame n shows phase (n − 1)·π/30.
TEST_P(SineWave, FirstFrameShowsTheStartThenFollowsTheSine) {
  SceneObject* o = Make();
  const WaveCase& c = GetParam();
  Step();
  ExpectNear(c.read(*o), c.start, 1e-5f);
  Step(15);  // phase π/2
  ExpectNear(c.read(*o), At(kPi / 2.0f));
  Step(30);  // phase 3π/2
  ExpectNear(c.read(*o), At(1.5f * kPi));
}

TEST_P(SineWave, NeverDriftsOverManyTurns) {
  SceneObject* o = Make();
  const WaveCase& c = GetParam();
  // 20 minutes at 30 frames a second: 600 turns, with the phase wrapped every turn.
  for (int turn = 0; turn < 600; ++turn) Step(60);
  Step();  // phase back at a whole number of turns
  ExpectNear(c.read(*o), c.start, 2e-3f);
  Step(15);
  ExpectNear(c.read(*o), At(kPi / 2.0f), 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Components, SineWave,
                         ::testing::Values(WaveCase{"SinMove",
                                                    [](SceneObject& o) {
                                                      auto* m = o.AddComponent<SinMove>();
                                                      m->maxMove = {0.0f, 2.0f, -1.0f};
                                                      m->angleSpeed = kPi;
                                                    },
                                                    [](SceneObject& o) { return o.transform().localPosition(); },
                                                    {1.0f, 2.0f, 3.0f},
                                                    {0.0f, 2.0f, -1.0f}},
                                           WaveCase{"SinScale",
                                                    [](SceneObject& o) {
                                                      auto* s = o.AddComponent<SinScale>();
                                                      s->delta = 2.0f;
                                                      s->angleSpeed = kPi;
                                                    },
                                                    [](SceneObject& o) { return o.transform().localScale(); },
                                                    {0.5f, 1.0f, 1.5f},
                                                    {2.0f, 2.0f, 2.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecorMotion, DefaultBobSwingsOneAndAQuarterTimesASecond) {
  SceneObject* o = SceneObject::Create("Bob");
  auto* move = o->AddComponent<SinMove>();
  move->maxMove = {0.0f, 1.0f, 0.0f};
  // Frames of 1/100 s: after 21 frames the phase is 20 × 2.5π / 100 = π/2, the top of the bob.
  Step(21, 0.01f);
  EXPECT_NEAR(o->transform().localPosition().y, 1.0f, 1e-4f);
  Step(40, 0.01f);  // one more half swing: the bottom
  EXPECT_NEAR(o->transform().localPosition().y, -1.0f, 1e-4f);
}

// Inside a pooled object waiting hidden, the bob stands still but keeps its phase, so once
// shown it is where an always-moving bob would be.
TEST_F(DecorMotion, BobInsideAHiddenPooledObjectKeepsItsPhase) {
  SceneObject* root = SceneObject::Create("Pooled");
  auto* pool = root->AddComponent<ObjectPool>();
  SceneObject* o = SceneObject::Create("Bob", &root->transform());
  o->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto* move = o->AddComponent<SinMove>();
  move->maxMove = {0.0f, 1.0f, 0.0f};
  move->angleSpeed = kPi;
  Step(10, 0.05f);
  ExpectNear(o->transform().localPosition(), {0.0f, 1.0f, 0.0f});
  pool->Show();
  Step(1, 0.05f);  // written with the phase of 10 frames: 10 × 0.05 × π = π/2, the top
  ExpectNear(o->transform().localPosition(), {0.0f, 2.0f, 0.0f});
  pool->Hide();
  Step(20, 0.05f);
  ExpectNear(o->transform().localPosition(), {0.0f, 2.0f, 0.0f});
  pool->Show();
  Step(1, 0.05f);  // 31 frames: 31 × π/20 is 1.55π
  ExpectNear(o->transform().localPosition(), {0.0f, 1.0f + std::sin(1.55f * kPi), 0.0f});
}

}  // namespace

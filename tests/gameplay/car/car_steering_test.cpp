// Steering: the car's sideways slide and yaw, the drag that drives it, and the speed ease.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/window/Window.h"
#include "gameplay/car/CarControl.h"
#include "gameplay/car/CarTurn.h"
#include "gameplay/car/DragVector.h"
#include "gameplay/play/PlayController.h"
#include "gameplay/wave/RocketControl.h"
#include "gameplay/world/CurvedControl.h"

namespace {

using testsupport::kFrame30;

// Steps a car through frames of fixed length and checks where it slides, how its body yaws and how
// its speed eases. The first fixture sets the left and right flags of CarTurn by hand, so those
// tests see the slide and yaw alone. A later one adds CarControl, a PlayController and key events,
// so that input travels the whole way to the car's position within one frame. The drag tests send
// pointer events straight to DragVector, and the speed tests run CarControl mostly without any
// steering.
class Steering : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    car = engine::SceneObject::Create("Car");
    body = engine::SceneObject::Create("Body", &car->transform());
    turn = car->AddComponent<CarTurn>();
    turn->rotateTransform = body;
  }
  float X() const { return car->transform().position().x; }
  // Gives the yaw a sign, so that left and right can be compared with one expected size: 352 comes
  // back as 352 − 360 = −8, while 8 stays 8.
  float Yaw() const {
    float y = body->transform().localEulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
  }

  engine::SceneObject* car = nullptr;
  engine::SceneObject* body = nullptr;
  CarTurn* turn = nullptr;
};

// The two flags are the input; side is the expected sign, which multiplies each expected size so
// that one test body serves all four cases.
struct SteerCase {
  std::string name;
  bool left;
  bool right;
  float side;  // -1 left, +1 right, 0 straight
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SteerCase. Failures then show the case name instead of raw bytes.
void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }

class SteerDirections : public Steering, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteerDirections, SlideAndYawToTheSideAskedAndHoldTheLimits) {
  const SteerCase& c = GetParam();
  turn->left = c.left;
  turn->right = c.right;
  Step(1, kFrame30);
  // First frame: sideways speed 10 × dt, yaw 60 × dt toward the side.
  EXPECT_NEAR(turn->TurnSpeed(), c.side * 10.0f * kFrame30, 1e-5f);
  // The speed is raised before the car is moved, so the first frame already shifts it by 1/3 ×
  // 1/30, about 0.011. Moving first would leave x at 0 here.
  EXPECT_NEAR(X(), c.side * 10.0f * kFrame30 * kFrame30, 1e-5f);
  EXPECT_NEAR(Yaw(), c.side * 60.0f * kFrame30, 1e-3f);
  // Ten seconds is far more than any limit needs: the yaw gets to 8 degrees in about 0.13 s and
  // the speed to 5 in 0.5 s. The speed must stay at 5 even while x is held at 2.5.
  Step(300, kFrame30);
  EXPECT_FLOAT_EQ(X(), c.side * 2.5f);
  EXPECT_NEAR(Yaw(), c.side * 8.0f, 1e-3f);
  EXPECT_NEAR(turn->TurnSpeed(), c.side * 5.0f, 1e-5f);
}

// The generator's names become part of the test names, so they must be unique and free of spaces.
// With both flags set, left wins.
INSTANTIATE_TEST_SUITE_P(CarTurn, SteerDirections,
                         ::testing::Values(SteerCase{"Left", true, false, -1}, SteerCase{"Right", false, true, 1},
                                           SteerCase{"BothSteersLeft", true, true, -1},
                                           SteerCase{"Neither", false, false, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Steering, AReversalDropsTheSidewaysSpeedToZeroThenAcceleratesTheOtherWay) {
  turn->right = true;
  Step(30, kFrame30);
  // Guards the check below, which would prove nothing about a reversal if the car had no speed to
  // the right.
  ASSERT_GT(turn->TurnSpeed(), 0.0f);
  turn->right = false;
  turn->left = true;
  Step(1, kFrame30);
  // The old speed is dropped, not worn down: one frame to the left gives −0.333, where braking
  // from 5 would still leave about 4.67.
  EXPECT_NEAR(turn->TurnSpeed(), -10.0f * kFrame30, 1e-5f);
}

TEST_F(Steering, XStaysWithinTheLimitsWhateverTheFrameTime) {
  // Starts 0.1 from the limit. One frame of 0.33 s at factor 1.5 raises the speed to 1.5 × 10 ×
  // 0.33 = 4.95, a move of about 1.6, so x has to be clamped after the move.
  car->transform().SetPosition({2.4f, 0.5f, 0.0f});
  turn->right = true;
  turn->speedFactor = 1.5f;
  for (float dt : {0.33f, 0.2f, 0.001f, 0.33f}) {
    Step(3, dt);
    EXPECT_LE(X(), 2.5f);
  }
  EXPECT_FLOAT_EQ(X(), 2.5f);
  EXPECT_FLOAT_EQ(car->transform().position().y, 0.5f);
}

TEST_F(Steering, EverythingScalesWithTheSpeedFactorAndStopsAtZero) {
  turn->left = true;
  turn->speedFactor = 1.5f;
  Step(1, kFrame30);
  EXPECT_NEAR(turn->TurnSpeed(), -1.5f * 10.0f * kFrame30, 1e-5f);
  EXPECT_NEAR(Yaw(), -1.5f * 60.0f * kFrame30, 1e-3f);

  // The left flag stays set and the yaw is only at −3 degrees, well short of its limit of 8, so
  // the factor alone must be what stops it turning.
  turn->speedFactor = 0.0f;
  const float x = X();
  const float yaw = Yaw();
  Step(10, kFrame30);
  EXPECT_NEAR(Yaw(), yaw, 1e-4f);
  // The sideways speed it had is kept (nothing brakes it at factor 0) but cannot grow.
  EXPECT_LE(std::abs(X() - x), std::abs(turn->TurnSpeed()) * 10 * kFrame30 + 1e-5f);
}

TEST_F(Steering, YawKeepsTheBodysOtherAngles) {
  body->transform().SetLocalEulerAngles({5.0f, 0.0f, 0.0f});
  turn->left = true;
  Step(10, kFrame30);
  EXPECT_NEAR(body->transform().localEulerAngles().x, 5.0f, 1e-3f);
}

// ---- the car driving its turn --------------------------------------------------------------

// The whole car in a run, steered by the arrow keys: the frame that reads the input moves the
// car, and the frame the key comes up already brakes, whichever of its two components the car
// was given first.
struct OrderCase {
  std::string name;
  bool turnFirst;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class SteerInTheFrameOfTheInput : public testsupport::EngineTest, public ::testing::WithParamInterface<OrderCase> {
 protected:
  void SetUp() override {
    engine::Window::Get();  // takes the keys in, as in the game
    // The name has to match the one given to rocketTemplate below.
    engine::Templates::Register("Test/Rocket", [](engine::SceneObject& root) { root.AddComponent<RocketControl>(); });
    engine().BeginConstruction();
    auto* play = engine::SceneObject::Create("Play")->AddComponent<PlayController>();
    play->rocketTemplate = "Test/Rocket";
    engine().EndConstruction();
    // CarControl clears the steering flags when there is no run, as WithoutARunTheCarDoesNotSteer
    // shows, so the key would otherwise move nothing.
    play->playState = PlayState::Play;

    car = engine::SceneObject::Create("Car");
    body = engine::SceneObject::Create("Body", &car->transform());
    CarControl* control = nullptr;
    // If the result hung on the order of adding, a CarTurn updated before the key was read would
    // move the car one frame late. Both orders must give the same numbers.
    if (GetParam().turnFirst) {
      turn = car->AddComponent<CarTurn>();
      control = car->AddComponent<CarControl>();
    } else {
      control = car->AddComponent<CarControl>();
      turn = car->AddComponent<CarTurn>();
    }
    control->carTurn = turn;
    turn->rotateTransform = body;
    // Base speed makes the speed factor 1, so the expected values below are the plain 10 × dt.
    control->SetSpeed(CarControl::BaseSpeed());
    // Gets the components' first frame out of the way before a key is pressed, so the test
    // measures an ordinary one.
    Step(1, kFrame30);
  }
  float X() const { return car->transform().position().x; }

  engine::SceneObject* car = nullptr;
  engine::SceneObject* body = nullptr;
  CarTurn* turn = nullptr;
};

TEST_P(SteerInTheFrameOfTheInput, MovesAndBrakesInTheFrameThatReadsTheKey) {
  engine::Input::Get().PushKeyDown(engine::Key::Left);
  Step(1, kFrame30);
  EXPECT_TRUE(turn->left);
  EXPECT_NEAR(turn->TurnSpeed(), -10.0f * kFrame30, 1e-5f) << "one frame of turning, not zero or two";
  EXPECT_NEAR(X(), -10.0f * kFrame30 * kFrame30, 1e-6f) << "moved in the frame the key went down";
  // Six frames of turning bring the speed to −2, still short of the limit of 5, and x to about
  // −0.23. Neither limit can then hide the braking that follows.
  Step(5, kFrame30);
  const float before = turn->TurnSpeed();
  const float x = X();
  engine::Input::Get().PushKeyUp(engine::Key::Left);
  Step(1, kFrame30);
  EXPECT_FALSE(turn->left);
  EXPECT_NEAR(turn->TurnSpeed(), before + 10.0f * kFrame30, 1e-5f) << "braking from the frame the key came up";
  // The move uses the speed after braking: about −1.67 × 1/30, not −2 × 1/30.
  EXPECT_NEAR(X(), x + turn->TurnSpeed() * kFrame30, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(CarControl, SteerInTheFrameOfTheInput,
                         ::testing::Values(OrderCase{"TurnAddedFirst", true}, OrderCase{"ControlAddedFirst", false}),
                         [](const auto& info) { return info.param.name; });

// Held at full lock the yaw stops changing, and so does the body's rotation; a rotation set on
// the body by anything else then is still brought back to the held yaw the next frame.
TEST_F(Steering, AHeldYawComesBackAfterTheBodyIsTurnedByOthers) {
  turn->left = true;
  Step(60, kFrame30);
  const float held = Yaw();
  EXPECT_NEAR(held, -8.0f, 1e-3f);
  // Sets the yaw to 0 as well as the pitch to 5. Turning back at 60 degrees a second would recover
  // only 2 degrees in one frame, so the held yaw must be written whole, without losing the new
  // pitch.
  body->transform().SetLocalEulerAngles({5.0f, 0.0f, 0.0f});
  Step(1, kFrame30);
  EXPECT_NEAR(Yaw(), held, 1e-3f);
  EXPECT_NEAR(body->transform().localEulerAngles().x, 5.0f, 1e-3f);
}

// ---- drag --------------------------------------------------------------------------------

engine::PointerEventData At(glm::vec2 pixels) {
  engine::PointerEventData e;
  e.position = pixels;
  return e;
}

class Drag : public testsupport::EngineTest {
 protected:
  DragVector* drag = engine::SceneObject::Create("DragArea")->AddComponent<DragVector>();
};

TEST_F(Drag, AMoveSteersThatWayUntilTheTrailingPointCatchesUp) {
  // Headless window 540 × 960, no camera: viewport = pixels / size.
  drag->OnPointerDown(At({270, 480}));
  EXPECT_FALSE(drag->IsLeft() || drag->IsRight());
  drag->OnDrag(At({270 - 54, 480}));  // a tenth of the width to the left
  EXPECT_TRUE(drag->IsLeft());
  EXPECT_FALSE(drag->IsRight());
  // The trailing point closes one width per second: half the tenth after 0.05 s, all of it
  // (and no further) after 0.1 s.
  Step(1, 0.05f);
  EXPECT_TRUE(drag->IsLeft());
  EXPECT_NEAR(drag->Vector().x, -0.05f, 1e-5f);
  Step(1, 0.05f);
  EXPECT_FALSE(drag->IsLeft());
  // Compared exactly, because the trailing point must land on the finger's position; a tiny
  // remainder either way would still be a direction.
  EXPECT_EQ(drag->Vector().x, 0.0f);
}

TEST_F(Drag, LiftingTheFingerStopsSteeringAtOnce) {
  drag->OnPointerDown(At({270, 480}));
  // The move is 230 / 540, about 0.43 of the width, to the right and 120 / 960 = 0.125 of the
  // height upwards, so both axes have something to clear when the finger lifts.
  drag->OnDrag(At({500, 600}));
  EXPECT_TRUE(drag->IsRight());
  EXPECT_TRUE(drag->IsUp());
  drag->OnPointerUp(At({500, 600}));
  EXPECT_FALSE(drag->IsRight());
  EXPECT_FALSE(drag->IsUp());
  EXPECT_EQ(drag->Vector(), glm::vec2(0.0f));
}

// ---- speed ---------------------------------------------------------------------------------

class Speed : public testsupport::EngineTest {
 protected:
  CarControl* car = engine::SceneObject::Create("Car")->AddComponent<CarControl>();
};

// delta is what is asked for and to is what is left after the limits: 58 + 5 is cut to 60, and 3 −
// 10 is raised to 0.
struct SpeedCase {
  std::string name;
  float from;
  float delta;
  float to;
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class SpeedIncreases : public Speed, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedIncreases, EaseOverOneSecondWithinZeroToTopSpeedAndThenCallBack) {
  const SpeedCase& c = GetParam();
  car->SetSpeed(c.from);
  int finished = 0;
  car->IncreaseSpeed(c.delta, [&finished] { ++finished; });
  Step(15, kFrame30);
  EXPECT_EQ(finished, 0);
  // Makes 31 frames in all, one more than a second holds, so the check does not hang on the exact
  // frame in which the ease ends. Counting the calls also catches a callback that runs twice.
  Step(16, kFrame30);
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(car->Speed(), c.to);
}

// AtTopStillCalls changes no speed at all, yet the callback must still come, and only after the
// ease's time has passed.
INSTANTIATE_TEST_SUITE_P(CarControl, SpeedIncreases,
                         ::testing::Values(SpeedCase{"StartOfRun", 0, 40, 40}, SpeedCase{"SpeedUp", 40, 5, 45},
                                           SpeedCase{"CappedAtTop", 58, 5, 60}, SpeedCase{"AtTopStillCalls", 60, 5, 60},
                                           SpeedCase{"NeverBelowZero", 3, -10, 0}),
                         [](const auto& info) { return info.param.name; });

// A speed-up comes every few coins in a run: its ease and its callback allocate nothing once
// the first has run.
TEST_F(Speed, ASpeedUpInPlayAllocatesNothing) {
  // Warms up whatever the ease keeps and takes the speed from 0 to 5, which is why the counted one
  // ends at 10. A null callback is allowed.
  car->IncreaseSpeed(5, nullptr);
  Step(31, kFrame30);
  int finished = 0;
  long allocations = 0;
  {
    // The counter lives only around the ease, and its count is copied out before the checks run,
    // so nothing they allocate is included.
    testsupport::AllocationCounter counter;
    car->IncreaseSpeed(5, [&finished] { ++finished; });
    Step(31, kFrame30);
    allocations = counter.count();
  }
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(car->Speed(), 10.0f);
  EXPECT_EQ(allocations, 0);
}

TEST_F(Speed, ACarDestroyedMidSpeedUpIsLeftAloneAndNeverCallsBack) {
  int finished = 0;
  car->IncreaseSpeed(5, [&finished] { ++finished; });
  Step(10, kFrame30);
  car->sceneObject().Destroy();
  // Passes well beyond the frame in which the ease would have ended. The car pointer must not be
  // used after Destroy.
  Step(30, kFrame30);
  EXPECT_EQ(finished, 0);
}

TEST_F(Speed, TopSpeedIsExactlySixtyAndTheFactorCountsInBaseSpeeds) {
  car->SetSpeed(59.99f);
  EXPECT_FALSE(car->IsMaxSpeed());
  car->SetSpeed(60.0f);
  EXPECT_TRUE(car->IsMaxSpeed());
  // 60 / 40 = 1.5, with 40 as the base speed.
  EXPECT_FLOAT_EQ(car->SpeedFactor(), 1.5f);
}

TEST_F(Speed, PlayReachesBaseSpeedInOneSecondAndOnlyThenStartsTheBend) {
  // Nothing here links this object to the car, so Play has to reach it by itself.
  auto* curved = engine::SceneObject::Create("Curved")->AddComponent<CurvedControl>();
  car->Play();
  // Two thirds of a second: the speed is strictly between 0 and 40, which shows an ease rather
  // than a jump, and the bend must still be waiting.
  Step(20, kFrame30);
  EXPECT_GT(car->Speed(), 0.0f);
  EXPECT_LT(car->Speed(), 40.0f);
  EXPECT_FALSE(curved->playing);
  Step(11, kFrame30);
  EXPECT_FLOAT_EQ(car->Speed(), 40.0f);
  EXPECT_TRUE(curved->playing);
}

TEST_F(Speed, WithoutARunTheCarDoesNotSteer) {
  auto* turn = car->sceneObject().AddComponent<CarTurn>();
  car->carTurn = turn;
  car->SetSpeed(60.0f);
  turn->left = true;
  Step(1, kFrame30);
  // CarControl clears a flag it did not set itself, but still passes its speed factor on to
  // CarTurn without a run.
  EXPECT_FALSE(turn->left);
  EXPECT_FLOAT_EQ(turn->speedFactor, 1.5f);
}

}  // namespace

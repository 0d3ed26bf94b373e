// Input fed synthetically: a frame sees exactly its own events, in order, and held state.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "engine/platform/Input.h"
#include "engine/window/Window.h"
#include "engine/core/SceneObject.h"

using engine::Input;
using engine::Key;
using engine::PointerPhase;
using testsupport::EngineTest;

namespace {

// Records what the frame's components see, and may push an event in the middle of a frame.
class Watcher : public engine::Component {
 public:
  // One entry for each frame in which components ran, holding a copy of that frame's events, so
  // back() is the latest such frame. The escape list grows in step with it.
  std::vector<std::vector<engine::PointerEvent>> seen;
  std::vector<bool> escape;
  bool pushDuringFrame = false;
  void OnFrame() override {
    seen.push_back(Input::Get().pointerEvents());
    escape.push_back(Input::Get().backPressed());
    // The push comes after this frame's events were recorded, so it can only show up in a later
    // entry. The flag clears itself, so one setting gives one press.
    if (pushDuringFrame) {
      Input::Get().PushPointerDown({7, 7});
      pushDuringFrame = false;
    }
  }
};

class InputTest : public EngineTest {
 protected:
  // The headless window takes the pushed input in, as it does in every run.
  engine::Window& window = engine::Window::Get();
  // Member initialisers run after the base class is built and in declaration order, so the window
  // is fetched before the watcher is added.
  Watcher* watcher = engine::SceneObject::Create("W")->AddComponent<Watcher>();
};

}  // namespace

TEST_F(InputTest, AFrameSeesTheEventsPushedBeforeItInOrderAndOnlyThose) {
  Input& in = Input::Get();
  in.PushPointerMove({1, 1});  // hovering: no event
  in.PushPointerDown({10, 20});
  in.PushPointerMove({15, 20});
  in.PushPointerUp({18, 21});
  Step();
  // Four pushes give three events, because a move turns into a Drag event only while the pointer
  // is down.
  ASSERT_EQ(watcher->seen.back().size(), 3u);
  EXPECT_EQ(watcher->seen.back()[0].phase, PointerPhase::Down);
  EXPECT_EQ(watcher->seen.back()[0].position, glm::vec2(10, 20));
  EXPECT_EQ(watcher->seen.back()[1].phase, PointerPhase::Drag);
  EXPECT_EQ(watcher->seen.back()[2].phase, PointerPhase::Up);
  // Held state is what remains once all the frame's events are applied: a press and release within
  // one frame end as not held, though both are in the list.
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), glm::vec2(18, 21));
  Step();
  // The list starts afresh each frame, so a frame without input shows no events.
  EXPECT_TRUE(watcher->seen.back().empty());
}

TEST_F(InputTest, AnEventPushedDuringAFrameBelongsToTheNext) {
  watcher->pushDuringFrame = true;
  Step();
  EXPECT_TRUE(watcher->seen.back().empty());
  Step();
  ASSERT_EQ(watcher->seen.back().size(), 1u);
  EXPECT_EQ(watcher->seen.back()[0].phase, PointerPhase::Down);
  // The press counts as held once the second frame has taken it in.
  EXPECT_TRUE(Input::Get().pointerHeld());
}

TEST_F(InputTest, KeysArePressedAndReleasedForOneFrameAndHeldBetween) {
  Input& in = Input::Get();
  in.PushKeyDown(Key::Escape);
  Step();
  EXPECT_TRUE(watcher->escape.back());
  EXPECT_TRUE(in.GetKey(Key::Escape));
  in.PushKeyDown(Key::Escape);  // a repeat while held is no new press
  Step();
  // The repeat changes neither answer: the key stays held, and the press is reported for the first
  // frame alone.
  EXPECT_FALSE(watcher->escape.back());
  EXPECT_TRUE(in.GetKey(Key::Escape));
  in.PushKeyUp(Key::Escape);
  Step();
  // The release is reported in the frame that takes it in, when the key already reads as not held,
  // and is gone one frame later.
  EXPECT_TRUE(in.GetKeyUp(Key::Escape));
  EXPECT_FALSE(in.GetKey(Key::Escape));
  Step();
  EXPECT_FALSE(in.GetKeyUp(Key::Escape));
}

TEST_F(InputTest, ASecondPressWithoutARelease) {
  Input& in = Input::Get();
  in.PushPointerDown({1, 1});
  in.PushPointerDown({5, 5});  // a lost release, as when the pointer left the window
  Step();
  // Two pushes become Down at (1, 1), Up, then Down at (5, 5). The Up is put in between so that
  // each Down has its own end.
  ASSERT_EQ(watcher->seen.back().size(), 3u);
  EXPECT_EQ(watcher->seen.back()[1].phase, PointerPhase::Up);
  EXPECT_EQ(watcher->seen.back()[2].position, glm::vec2(5, 5));
}

// ---- steering and firing from keys and a gamepad ---------------------------------------------

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;

// One row of input held together for a frame: the keys and buttons to press, the raw stick value,
// and the steering that should come out.
struct SteerCase {
  const char* name;
  std::vector<Key> keys;
  std::vector<GamepadButton> buttons;
  float stickX;
  float expected;
};

}  // namespace

TEST_F(InputTest, KeysAndTheStickSteerTogetherWithinOneEitherWay) {
  // The stick rows are worked out from the constant, so they hold whatever its size. Travel past
  // the dead zone is rescaled to run from 0 to 1: if the dead zone were 0.2, a stick at 0.6 would
  // steer (0.6 - 0.2) / (1 - 0.2) = 0.5. Against a left key that gives -1 + 0.5 = -0.5.
  const float dz = Input::kStickDeadZone;
  const SteerCase cases[] = {
      {"nothing held", {}, {}, 0.0f, 0.0f},
      {"right arrow", {Key::Right}, {}, 0.0f, 1.0f},
      {"left arrow", {Key::Left}, {}, 0.0f, -1.0f},
      {"D", {Key::D}, {}, 0.0f, 1.0f},
      {"A", {Key::A}, {}, 0.0f, -1.0f},
      {"left and right cancel", {Key::Left, Key::Right}, {}, 0.0f, 0.0f},
      {"A and right arrow cancel", {Key::A, Key::Right}, {}, 0.0f, 0.0f},
      {"both right keys are still one", {Key::D, Key::Right}, {}, 0.0f, 1.0f},
      {"d-pad left", {}, {GamepadButton::DpadLeft}, 0.0f, -1.0f},
      {"stick inside the dead zone", {}, {}, dz * 0.9f, 0.0f},
      {"stick half way past the dead zone", {}, {}, dz + (1.0f - dz) * 0.5f, 0.5f},
      {"stick fully left", {}, {}, -1.0f, -1.0f},
      {"stick and key add up to no more than one", {Key::Right}, {}, 0.6f, 1.0f},
      {"stick against a key", {Key::Left}, {}, dz + (1.0f - dz) * 0.5f, -0.5f},
  };
  Input& in = Input::Get();
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (Key k : c.keys) in.PushKeyDown(k);
    for (GamepadButton b : c.buttons) in.PushGamepadButtonDown(b);
    in.PushGamepadAxis(GamepadAxis::LeftX, c.stickX);
    Step();
    // Rescaling the stick can round, hence the tolerance. The check after the release is exact,
    // since nothing held must give a plain zero.
    EXPECT_NEAR(in.SteerAxis(), c.expected, 1e-5f);
    // Input keeps its state between rows, so each row lets go of all it pressed before the next
    // one starts.
    for (Key k : c.keys) in.PushKeyUp(k);
    for (GamepadButton b : c.buttons) in.PushGamepadButtonUp(b);
    in.PushGamepadAxis(GamepadAxis::LeftX, 0.0f);
    Step();
    EXPECT_EQ(in.SteerAxis(), 0.0f) << "steering outlived its keys";
  }
}

TEST_F(InputTest, AxisValuesAreClampedAndNotANumberIsAtRest) {
  Input& in = Input::Get();
  in.PushGamepadAxis(GamepadAxis::LeftX, 7.0f);
  Step();
  // The stored axis value is itself clamped, so 7 reads back as 1 and is not merely limited when
  // steering is worked out.
  EXPECT_EQ(in.gamepadAxis(GamepadAxis::LeftX), 1.0f);
  EXPECT_EQ(in.SteerAxis(), 1.0f);
  // Not-a-number compares false with everything, so a plain range check can let it through. It
  // must read as 0 and not leave the previous 1 in place.
  in.PushGamepadAxis(GamepadAxis::LeftX, std::nanf(""));
  Step();
  EXPECT_EQ(in.gamepadAxis(GamepadAxis::LeftX), 0.0f);
}

TEST_F(InputTest, FireAndSubmitArePressesOfOneFrameFromKeysOrPad) {
  // Press and release are functions so that keys and pad buttons can share one loop. The pad east
  // row is the counterexample: a button that neither fires nor submits.
  struct Case {
    const char* name;
    std::function<void(Input&)> press;
    std::function<void(Input&)> release;
    bool fire, submit;
  };
  const Case cases[] = {
      {"space", [](Input& i) { i.PushKeyDown(Key::Space); }, [](Input& i) { i.PushKeyUp(Key::Space); }, true, false},
      {"pad south", [](Input& i) { i.PushGamepadButtonDown(GamepadButton::South); },
       [](Input& i) { i.PushGamepadButtonUp(GamepadButton::South); }, true, false},
      {"enter", [](Input& i) { i.PushKeyDown(Key::Enter); }, [](Input& i) { i.PushKeyUp(Key::Enter); }, false, true},
      {"pad start", [](Input& i) { i.PushGamepadButtonDown(GamepadButton::Start); },
       [](Input& i) { i.PushGamepadButtonUp(GamepadButton::Start); }, false, true},
      {"pad east", [](Input& i) { i.PushGamepadButtonDown(GamepadButton::East); },
       [](Input& i) { i.PushGamepadButtonUp(GamepadButton::East); }, false, false},
  };
  Input& in = Input::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.press(in);
    Step();
    EXPECT_EQ(in.FirePressed(), c.fire);
    EXPECT_EQ(in.SubmitPressed(), c.submit);
    Step();  // still held: no second press
    EXPECT_FALSE(in.FirePressed());
    EXPECT_FALSE(in.SubmitPressed());
    c.release(in);
    Step();
    c.press(in);  // pressed again after a release: a new press
    Step();
    EXPECT_EQ(in.FirePressed(), c.fire);
    // Lets go and runs a frame, so the next row's answers come from its own press alone.
    c.release(in);
    Step();
  }
}

// ---- pausing the application --------------------------------------------------------------

TEST_F(InputTest, APauseLetsGoOfEverythingHeldWhenTheGameResumes) {
  Input& in = Input::Get();
  // One input of each sort is held going into the pause: a key, a stick, a pad button and the
  // pointer.
  in.PushKeyDown(Key::Right);
  in.PushGamepadAxis(GamepadAxis::LeftX, -1.0f);
  in.PushGamepadButtonDown(GamepadButton::South);
  in.PushPointerDown({30, 40});
  Step();
  ASSERT_TRUE(in.pointerHeld());

  engine().SetApplicationPaused(true);
  in.PushKeyDown(Key::Space);  // while paused nothing is taken in
  in.PushPointerDown({1, 1});
  Step(3);
  engine().SetApplicationPaused(false);
  Step();

  // The key and the stick pull opposite ways, 1 and -1, so read this zero together with the key
  // check below: with the key up, a stick left at -1 would steer to -1.
  EXPECT_EQ(in.SteerAxis(), 0.0f);
  EXPECT_FALSE(in.GetKey(Key::Right));
  // The key's release is reported as a normal one in the first frame after the resume, so code
  // that waits for a key to come up is not left waiting.
  EXPECT_TRUE(in.GetKeyUp(Key::Right));
  EXPECT_FALSE(in.GetGamepadButton(GamepadButton::South));
  EXPECT_FALSE(in.GetKey(Key::Space));
  EXPECT_FALSE(in.FirePressed());
  EXPECT_FALSE(in.pointerHeld());
  // The single event is the Up for the press made before the pause. The press at (1, 1) pushed
  // during the pause leaves neither an event nor a new position.
  ASSERT_EQ(watcher->seen.back().size(), 1u) << "the held pointer is released where it was";
  EXPECT_EQ(watcher->seen.back()[0].phase, PointerPhase::Up);
  EXPECT_EQ(watcher->seen.back()[0].position, glm::vec2(30, 40));
  Step();
  EXPECT_TRUE(watcher->seen.back().empty());
}

TEST_F(InputTest, ResumingInsideASuspendedFrameKeepsTheReleasesForTheFirstRunningFrame) {
  // Resumes from its input phase, as a replayer does, but placed ahead of the window, so the
  // window's taking in comes after the resume.
  class Resumer : public engine::EngineModule {
   public:
    // Resumes once when set, then clears itself, so later frames are left alone.
    bool now = false;
    void PollInput() override {
      if (now) engine::Engine::Current().SetApplicationPaused(false);
      now = false;
    }
  } resumer;
  // Modules are polled in the order they were added, so the window is taken out and put back to
  // come after the resumer.
  engine().RemoveModule(&window);
  engine().AddModule(&resumer);
  engine().AddModule(&window);
  Input& in = Input::Get();
  in.PushPointerDown({30, 40});
  Step();
  engine().SetApplicationPaused(true);
  Step();
  resumer.now = true;
  // This frame begins suspended. The resumer ends the pause, then the window takes input in, but
  // components still do not run. The releases must therefore wait, or the Up would pass with no
  // component to see it.
  Step();
  ASSERT_FALSE(engine().applicationPaused());
  EXPECT_TRUE(in.pointerHeld()) << "taken in by the suspended frame, where no component sees it";
  Step();
  EXPECT_FALSE(in.pointerHeld());
  ASSERT_EQ(watcher->seen.back().size(), 1u);
  EXPECT_EQ(watcher->seen.back()[0].phase, PointerPhase::Up);
  // The resumer is a local object and the engine was given its address, so it is taken out before
  // it goes out of scope.
  engine().RemoveModule(&resumer);
}

// ---- recording and replaying ----------------------------------------------------------------

namespace {
// Notes the kind of each event together with the frame count at the moment the tap is called, so
// the test can check both the order and the frame.
struct TapLog : engine::InputTap {
  std::vector<std::pair<int64_t, engine::InputEvent::Kind>> taken;
  void Taken(const engine::InputEvent& e) override {
    taken.emplace_back(engine::Engine::Current().frameCount(), e.kind);
  }
};
}  // namespace

TEST_F(InputTest, TheTapSeesEventsInTheFrameTheyAreTakenInButNotTheReleasesAPauseMakesUp) {
  using Kind = engine::InputEvent::Kind;
  Input& in = Input::Get();
  TapLog tap;
  in.SetTap(&tap);
  in.PushPointerDown({30, 40});
  in.PushKeyDown(Key::Right);
  in.PushGamepadAxis(GamepadAxis::LeftX, 0.5f);
  Step();
  in.PushPointerMove({31, 40});
  Step();
  engine().SetApplicationPaused(true);
  in.PushKeyDown(Key::Space);  // dropped with the pause: never taken in
  Step(2);
  engine().SetApplicationPaused(false);
  // The first of these frames makes up the releases for the pointer, key and stick still held.
  // None of them may reach the tap, since they were never pushed.
  Step(2);
  // Unhooked before the local tap is destroyed. The key release pushed next is therefore missing
  // from the log as well.
  in.SetTap(nullptr);
  in.PushKeyUp(Key::Right);
  Step();
  // The first Step is frame 1. Its three events keep the order they were pushed in, and the move
  // follows in frame 2.
  const std::vector<std::pair<int64_t, Kind>> expected{
      {1, Kind::PointerDown}, {1, Kind::KeyDown}, {1, Kind::Axis}, {2, Kind::PointerMove}};
  EXPECT_EQ(tap.taken, expected);
  EXPECT_FALSE(in.pointerHeld()) << "the made-up release was still taken in";
}

TEST_F(InputTest, WithLiveInputOffOnlyInjectedEventsAreTakenIn) {
  Input& in = Input::Get();
  // While live input is off, the Push calls are dropped and not saved for later, whereas Inject
  // still gets through.
  in.SetLiveInput(false);
  in.PushPointerDown({1, 1});
  in.PushKeyDown(Key::Escape);
  engine::InputEvent down{engine::InputEvent::Kind::PointerDown};
  down.position = {5, 6};
  in.Inject(down);
  Step();
  // One event, at (5, 6), proves that the press came from Inject. Had the live press at (1, 1)
  // been taken in too, there would be more events.
  ASSERT_EQ(watcher->seen.back().size(), 1u);
  EXPECT_EQ(watcher->seen.back()[0].position, glm::vec2(5, 6));
  EXPECT_FALSE(watcher->escape.back());
  in.SetLiveInput(true);
  in.PushPointerUp({7, 7});
  Step();
  // The live release ends the injected press, so both routes work on the same held state.
  EXPECT_FALSE(in.pointerHeld());
}

TEST_F(InputTest, EachFrameCountsTheEventsItTookInAndSaysWhetherAnythingIsHeld) {
  struct Case {
    const char* name;
    std::function<void(Input&)> push;  // before the frame
    // Counts what was taken in, not pointer events: a move without a press counts as 1 here though
    // it adds nothing to the frame's pointer list.
    size_t taken;
    bool held;
  };
  // The rows build on one another, as nothing is reset between them: "held still" relies on the
  // press in the row before, and "let go" ends it. Keep their order, and pair each new press with
  // a release.
  const Case cases[] = {
      {"nothing", [](Input&) {}, 0, false},
      {"a pointer moving, not pressed",
       [](Input& in) {
         in.PushPointerMove({1, 1});
       },
       1, false},
      {"pressed and moved",
       [](Input& in) {
         in.PushPointerDown({1, 1});
         in.PushPointerMove({2, 2});
       },
       2, true},
      {"held still", [](Input&) {}, 0, true},
      {"let go",
       [](Input& in) {
         in.PushPointerUp({2, 2});
       },
       1, false},
      {"a key down", [](Input& in) { in.PushKeyDown(Key::Left); }, 1, true},
      {"the key up", [](Input& in) { in.PushKeyUp(Key::Left); }, 1, false},
      {"a pad button down", [](Input& in) { in.PushGamepadButtonDown(engine::GamepadButton::South); }, 1, true},
      {"the button up", [](Input& in) { in.PushGamepadButtonUp(engine::GamepadButton::South); }, 1, false},
      {"a stick pushed", [](Input& in) { in.PushGamepadAxis(engine::GamepadAxis::LeftX, 0.1f); }, 1, true},
      {"the stick held", [](Input&) {}, 0, true},
      {"the stick at rest", [](Input& in) { in.PushGamepadAxis(engine::GamepadAxis::LeftX, 0.0f); }, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.push(Input::Get());
    Step();
    EXPECT_EQ(Input::Get().eventsTaken(), c.taken);
    // A pointer, key, pad button or moved stick each counts as held, and goes on counting in
    // frames that take in no events, as the two rows with a count of 0 and held true show.
    EXPECT_EQ(Input::Get().anythingHeld(), c.held);
  }
  // A paused application takes nothing in.
  engine().SetApplicationPaused(true);
  Input::Get().PushPointerMove({3, 3});
  Step();
  // The last row took in one event, so a 0 here also shows that the count is reset in a paused
  // frame and not left over.
  EXPECT_EQ(Input::Get().eventsTaken(), 0u);
}

// The window module without a display: headless it still takes input in; what a window sees
// (F11, a new size, the front lost and back, quit) reaches the engine in the frame it is seen,
// after that frame's input was taken in.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "FakeWindow.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/window/Window.h"

using engine::Input;
using engine::PointerPhase;
using engine::Window;
using engine::WindowEvents;
using testsupport::EngineTest;
using testsupport::FakeWindow;

namespace {

// What the game saw: each running frame's pointer events, and each pause change.
class Watcher : public engine::Component {
 public:
  // One entry per frame in which components run. A suspended frame adds none, so the size of this
  // list also tells how many frames really ran.
  std::vector<std::vector<engine::PointerEvent>> frames;
  std::vector<bool> pauses;
  void OnFrame() override { frames.push_back(Input::Get().pointerEvents()); }
  void OnApplicationPaused(bool paused) override { pauses.push_back(paused); }
};

// Runs the real window module over a fake backend. The test keeps its own pointer to the fake, so
// it can change size, refresh rate or keyboard behind the module's back and see when the module
// takes notice.
class WindowModule : public EngineTest {
 protected:
  // Opens the fake window; its pumps run `script`.
  void Open(std::function<WindowEvents(int, Input&)> script = {}) {
    fake->script = std::move(script);
    engine::WindowConfig config;
    // Keeps these tests out of the settings store: nothing saved is read on opening and nothing is
    // written on closing.
    config.rememberPlacement = false;
    ASSERT_TRUE(Window::Get().Open(config, FakeWindow::Opener(fake)));
  }

  std::shared_ptr<FakeWindow> fake = std::make_shared<FakeWindow>();
  Watcher* watcher = engine::SceneObject::Create("watcher")->AddComponent<Watcher>();
};

// Events with just the one flag set.
WindowEvents Only(bool WindowEvents::*flag) {
  WindowEvents e;
  e.*flag = true;
  return e;
}

// The active field counts only together with activeChanged. Events with neither set leave the
// pause state as it is, as the "still behind" row below shows.
WindowEvents FrontLost() {
  WindowEvents e;
  e.activeChanged = true;
  e.active = false;
  return e;
}

WindowEvents FrontBack() {
  WindowEvents e;
  e.activeChanged = true;
  e.active = true;
  return e;
}

}  // namespace

TEST_F(WindowModule, HeadlessItHasNoWindowOrDisplayButTheDefaultSizeAndStillTakesInputIn) {
  // Even with no window open there is a backend to ask, so backend() can be used here without a
  // null check.
  Window& window = Window::Get();
  EXPECT_FALSE(window.isOpen());
  EXPECT_FALSE(window.backend()->hasWindow());
  EXPECT_EQ(window.backend()->nativeHandle(), nullptr);
  EXPECT_TRUE(window.displays().empty());
  EXPECT_EQ(window.drawableSize(), glm::ivec2(540, 960));
  EXPECT_EQ(window.refreshRate(), 0.0) << "unknown";

  Input::Get().PushPointerDown({10, 20});
  Step();
  ASSERT_EQ(watcher->frames.back().size(), 1u);
  EXPECT_EQ(watcher->frames.back()[0].phase, PointerPhase::Down);

  // Headless, the request is still remembered as a flag, though there is no window whose size
  // could change.
  window.SetFullScreen(true);
  Step();
  EXPECT_TRUE(window.fullScreen());
  EXPECT_EQ(window.drawableSize(), glm::ivec2(540, 960)) << "nothing to grow headless";
  EXPECT_FALSE(engine().applicationPaused());
  EXPECT_FALSE(engine().quitRequested());
}

TEST_F(WindowModule, WhatTheWindowSeesReachesTheEngineInTheFrameItIsSeen) {
  // The two refresh fields come last and have defaults, so rows that do not care about the rate
  // can leave them out.
  struct Case {
    const char* name;
    WindowEvents events;
    glm::ivec2 newSize;  // the window's size from this frame on, when not zero
    bool fullScreen;
    glm::ivec2 size;
    bool paused;
    double newRefresh = 0;  // the display's refresh rate from this frame on, when not zero
    double refresh = 60;    // what the module says it is
  };
  const WindowEvents f11 = Only(&WindowEvents::toggleFullScreen);
  const WindowEvents resized = Only(&WindowEvents::resized);
  const WindowEvents moved = Only(&WindowEvents::moved);
  // The rows run in order on one window. The module reports the size and rate it last took in, not
  // the fake's current ones: 450 by 800 is set in the fifth row but reported only in the eighth,
  // when a resize arrives. The 75 Hz set in the seventh row shows up in that same frame.
  const Case cases[] = {
      {"nothing", {}, {}, false, {540, 960}, false},
      {"F11", f11, {}, true, {1080, 1920}, false},
      {"F11 again", f11, {}, false, {540, 960}, false},
      {"made smaller", resized, {500, 900}, false, {500, 900}, false},
      {"a size change not yet reported", {}, {450, 800}, false, {500, 900}, false},
      {"moved to a 144 Hz display", moved, {}, false, {500, 900}, false, 144, 144},
      {"a new rate not yet reported", {}, {}, false, {500, 900}, false, 75, 144},
      {"resized on the new rate", resized, {}, false, {450, 800}, false, 0, 75},
      {"the front lost", FrontLost(), {}, false, {450, 800}, true, 0, 75},
      {"still behind", {}, {}, false, {450, 800}, true, 0, 75},
      {"back in front", FrontBack(), {}, false, {450, 800}, false, 0, 75},
  };
  size_t next = 0;
  // The script reads next by reference, so a pump hands out the events of the row being tested. No
  // frame may run after the loop, when next is already past the end of the table.
  Open([&](int, Input&) { return cases[next].events; });
  for (; next < std::size(cases); ++next) {
    const Case& c = cases[next];
    SCOPED_TRACE(c.name);
    // Set before the frame, so the fake already has the new size when its pump runs. A zero width
    // means the row leaves the size alone.
    if (c.newSize.x) fake->size = c.newSize;
    if (c.newRefresh) fake->refresh = c.newRefresh;
    Step();
    EXPECT_EQ(Window::Get().refreshRate(), c.refresh);
    EXPECT_EQ(Window::Get().fullScreen(), c.fullScreen);
    EXPECT_EQ(fake->fullScreen, c.fullScreen);
    EXPECT_EQ(Window::Get().drawableSize(), c.size);
    EXPECT_EQ(engine().applicationPaused(), c.paused);
    EXPECT_FALSE(engine().quitRequested());
  }
  // Eleven rows, two notices: staying behind for a second frame does not announce the pause again.
  EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
}

TEST_F(WindowModule, ThePictureShownIsLostUntilTheDrawingSideShowsAnotherAfterWhatCanSpoilIt) {
  struct Case {
    const char* name;
    WindowEvents events;
    // The picture is shown before the pump, so an event in the same frame comes after it. That is
    // why "resized" expects a lost picture although one was just shown.
    bool shownBefore;  // the drawing side shows a picture before this frame
    bool lost;
  };
  const WindowEvents exposed = Only(&WindowEvents::exposed);
  const WindowEvents resized = Only(&WindowEvents::resized);
  const WindowEvents moved = Only(&WindowEvents::moved);
  const WindowEvents f11 = Only(&WindowEvents::toggleFullScreen);
  // Once lost, the picture stays lost until PictureShown is called; quiet frames do not restore
  // it. Losing the front spoils nothing, but coming back to the front does, and a plain move never
  // does.
  const Case cases[] = {
      {"opened: nothing shown yet", {}, false, true},
      {"a picture shown", {}, true, false},
      {"nothing happens", {}, false, false},
      {"moved: the picture moves with it", moved, false, false},
      {"exposed", exposed, false, true},
      {"shown again", {}, true, false},
      {"resized", resized, true, true},
      {"still lost while nothing is shown", {}, false, true},
      {"shown", {}, true, false},
      {"F11", f11, false, true},
      {"shown after F11", {}, true, false},
      {"the front lost", FrontLost(), false, false},
      {"back in front", FrontBack(), false, true},
  };
  size_t next = 0;
  Open([&](int, Input&) { return cases[next].events; });
  for (; next < std::size(cases); ++next) {
    const Case& c = cases[next];
    SCOPED_TRACE(c.name);
    if (c.shownBefore) Window::Get().PictureShown();
    Step();
    EXPECT_EQ(Window::Get().pictureLost(), c.lost);
  }
}

TEST_F(WindowModule, AWaitForEventsIsTheOpenWindowsBackends) {
  Open();
  Window::Get().WaitForEvents(0.1);
  // The waiting time is handed to the backend unchanged and just once, so the exact comparison of
  // doubles holds.
  EXPECT_EQ(fake->waits, (std::vector<double>{0.1}));
}

TEST_F(WindowModule, AQuitFromTheWindowIsAskedOfTheEngine) {
  Open([](int pump, Input&) {
    WindowEvents e;
    // Pumps are counted from 1, so the first frame passes quietly and the second one asks to quit.
    // The engine only notes the request; Step still returns as usual.
    e.quit = pump == 2;
    return e;
  });
  Step();
  EXPECT_FALSE(engine().quitRequested());
  Step();
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(WindowModule, EachFrameTakesInWhatWasPushedBeforeItAndWhatItsPumpBroughtOnce) {
  Open([](int pump, Input& in) {
    // These two arrive during the pump, after the Down that the test pushes before the frame. All
    // three must land in the same frame, in the order they were pushed.
    if (pump == 1) {
      in.PushPointerMove({2, 2});
      in.PushPointerUp({3, 3});
    }
    return WindowEvents{};
  });
  Input::Get().PushPointerDown({1, 1});
  Step();
  ASSERT_EQ(watcher->frames.back().size(), 3u);
  EXPECT_EQ(watcher->frames.back()[0].phase, PointerPhase::Down);
  // The move is reported as a Drag because the pointer is already down when it is taken in.
  EXPECT_EQ(watcher->frames.back()[1].phase, PointerPhase::Drag);
  EXPECT_EQ(watcher->frames.back()[2].phase, PointerPhase::Up);
  EXPECT_EQ(watcher->frames.back()[2].position, glm::vec2(3, 3));
  // The second pump pushes nothing, so an empty list shows that the events of the first frame were
  // not delivered again.
  Step();
  EXPECT_TRUE(watcher->frames.back().empty());
}

TEST_F(WindowModule, InputSeenWithTheFrontLostIsTakenInBeforeThePauseAndLetGoAfterIt) {
  // Pump by pump: the pointer goes down at (10, 20), a key goes down as the front is lost, a move
  // arrives while paused, the front comes back, and then nothing more happens.
  Open([](int pump, Input& in) {
    switch (pump) {
      case 1: in.PushPointerDown({10, 20}); return WindowEvents{};
      case 2: in.PushKeyDown(engine::Key::Right); return FrontLost();
      case 3: in.PushPointerMove({50, 50}); return WindowEvents{};  // while paused: dropped
      case 4: return FrontBack();
      default: return WindowEvents{};
    }
  });
  Step();
  Step();
  ASSERT_TRUE(engine().applicationPaused());
  EXPECT_TRUE(Input::Get().GetKey(engine::Key::Right)) << "taken in before the pause";
  EXPECT_EQ(watcher->frames.size(), 1u) << "the rest of the frame is suspended";
  // Runs pumps 3 and 4: the move that is dropped, then the return to the front.
  Step(2);
  ASSERT_FALSE(engine().applicationPaused());
  // The frame that resumed did not run the components, so this fifth one is only the second that
  // the watcher records.
  Step();
  ASSERT_EQ(watcher->frames.size(), 2u);
  ASSERT_EQ(watcher->frames.back().size(), 1u);
  // The pointer was still held when the pause came, so the game gets an Up it never received from
  // the window. Its position is (10, 20) and not (50, 50), because the move made while paused was
  // dropped.
  EXPECT_EQ(watcher->frames.back()[0].phase, PointerPhase::Up);
  EXPECT_EQ(watcher->frames.back()[0].position, glm::vec2(10, 20)) << "released where it was held";
  EXPECT_TRUE(Input::Get().GetKeyUp(engine::Key::Right));
}

TEST_F(WindowModule, AWindowThatCannotOpenIsSaidAndTheModuleStaysHeadless) {
  testsupport::LogRecorder log;
  // An opener reports failure by returning a null backend and filling in the error, whose text
  // ends up in brackets in the log line.
  const engine::WindowOpener refuse = [](const engine::WindowRequest&, std::string& error) {
    error = "no display";
    return std::shared_ptr<engine::WindowBackend>();
  };
  EXPECT_FALSE(Window::Get().Open({}, refuse));
  EXPECT_TRUE(log.Contains("Window: cannot open the window (no display)"));
  EXPECT_FALSE(Window::Get().isOpen());
  EXPECT_EQ(Window::Get().drawableSize(), glm::ivec2(540, 960));
  // A refused opening leaves the module usable, so a later one can succeed. Opening again while a
  // window is open is a misuse and throws.
  Open();
  EXPECT_TRUE(Window::Get().isOpen());
  EXPECT_THROW(Window::Get().Open({}, FakeWindow::Opener(fake)), std::logic_error);
}

TEST_F(WindowModule, InputSaysWhetherTheOpenWindowHasKeysAndHeadlessHasThem) {
  for (const bool keyboard : {true, false}) {
    SCOPED_TRACE(keyboard ? "a window with a keyboard" : "a touch screen alone");
    EXPECT_TRUE(Input::Get().hasKeyboard()) << "headless, as on the desktop";
    // Set before opening, so the answer is right from the first question on. Closing at the end of
    // the pass brings back the headless answer, which the next pass checks first.
    fake->keyboard = keyboard;
    Open();
    EXPECT_EQ(Input::Get().hasKeyboard(), keyboard);
    Window::Get().Close();
  }
  EXPECT_TRUE(Input::Get().hasKeyboard());
}

TEST_F(WindowModule, ClosingGoesBackToHeadlessAtTheLastSizeAndLetsGoOfTheWindow) {
  fake->size = {300, 500};
  Open();
  EXPECT_EQ(Window::Get().drawableSize(), glm::ivec2(300, 500));
  EXPECT_EQ(Window::Get().backend(), fake);
  Window::Get().Close();
  EXPECT_FALSE(Window::Get().isOpen());
  // The fixture's own pointer must be the only one left. A count of 2 would mean that the module
  // or something it made still holds the closed window.
  EXPECT_EQ(fake.use_count(), 1);
  EXPECT_EQ(Window::Get().drawableSize(), glm::ivec2(300, 500));
  Step();
  // No frame ran while the window was open, so a single pump would have to come from the frame
  // after closing.
  EXPECT_EQ(fake->pumps, 0) << "a closed window is not pumped";
}

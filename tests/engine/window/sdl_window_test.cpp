// The desktop window under a real display: its events pause and resume the game and feed keys
// and gamepads; its place and size are remembered; it never shrinks below a legible size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "TempFolder.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/window/Window.h"

using engine::Input;
using engine::Window;

namespace {

// The handle is fetched anew on each call, so it follows whichever window is open now. Headless,
// the backend gives a null handle.
SDL_Window* Native() { return static_cast<SDL_Window*>(Window::Get().backend()->nativeHandle()); }

// The event carries the real window's ID, so a window must be open when this is called; the fields
// not set here stay zero.
SDL_Event WindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  e.window.windowID = SDL_GetWindowID(Native());
  return e;
}

// Records the whole sequence of calls rather than the last state, so a pause told twice or a
// resume left out shows up in the comparison.
class PauseCounter : public engine::Component {
 public:
  std::vector<bool> heard;
  void OnApplicationPaused(bool paused) override { heard.push_back(paused); }
};

// Base order matters: the leak scope is made before the engine and outlives it.
class WindowEvents : private testsupport::DriverLeakScope, public testsupport::EngineTest {
 protected:
  // The engine ends here, in the most derived destructor, before either base is torn down. The
  // leak scope, being the first base, goes last.
  ~WindowEvents() override { engine_.reset(); }
  void SetUp() override {
    // Past this point a display is taken as given, so a window that will not open is a failure and
    // not an excuse.
    CW_NEED_DISPLAY();
    engine::WindowConfig config;
    config.title = "curveway test";
    // 64 by 64 is below the usual 360 by 640 minimum. A hidden window may keep such a size, and it
    // leaves the stored placement alone.
    config.width = config.height = 64;
    config.hidden = true;
    ASSERT_TRUE(Window::Get().Open(config)) << "a display is set but no window opens";
  }
  // SDL returns 1 for a queued event, 0 for a filtered one and a negative number on error, so a
  // filtered event fails here too. The event then waits in the queue until the next frame pumps
  // it.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Member initialisers run after the bases are built, so the engine already exists when this
  // object is made, and the counter listens before SetUp opens the window.
  PauseCounter* counter = engine::SceneObject::Create("counter")->AddComponent<PauseCounter>();
};

}  // namespace

TEST_F(WindowEvents, LosingFocusOrBeingMinimisedPausesAndComingBackResumes) {
  // The trailing underscore matters: a local type called Step would hide the fixture's Step() that
  // the loop below calls.
  struct Step_ {
    Uint8 event;
    bool pausedAfter;
  };
  // The rows run in order on one window and build on each other. The second FOCUS_LOST arrives
  // while already paused, and RESTORED alone does not resume, because the focus lost one row
  // earlier has not come back.
  const Step_ steps[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, true},    {SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_WINDOWEVENT_MINIMIZED, true},
      {SDL_WINDOWEVENT_FOCUS_LOST, true},    {SDL_WINDOWEVENT_RESTORED, true},  // back on screen but still not in front
      {SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_WINDOWEVENT_SIZE_CHANGED, false},
  };
  // One frame runs with nothing pushed, so that whatever opening the window may have queued is
  // taken in before the first row.
  Step();
  for (const Step_& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.event));
    Push(WindowEvent(s.event));
    Step();
    EXPECT_EQ(engine().applicationPaused(), s.pausedAfter);
  }
  // Seven events give four notices: the second FOCUS_LOST, RESTORED and SIZE_CHANGED leave the
  // state as it was, so the component hears nothing for them.
  EXPECT_EQ(counter->heard, (std::vector<bool>{true, false, true, false}));
}

TEST_F(WindowEvents, KeysAndGamepadEventsReachTheSteeringAndTheFireButton) {
  // Only the keycode is filled in and the scancode stays zero, so the key has to be recognised by
  // its keycode.
  auto key = [](Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
  };
  auto axis = [](Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = value;
    return e;
  };
  auto button = [](Uint32 type, Uint8 which) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = which;
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
  };
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    float steer;
    bool fire;
  };
  // Held state carries from row to row, which is why the releases have rows of their own. "Fire
  // button held" sends nothing and expects no fire: a press counts only in the frame it arrives.
  const Case cases[] = {
      {"A", {key(SDL_KEYDOWN, SDLK_a)}, -1.0f, false},
      {"A let go", {key(SDL_KEYUP, SDLK_a)}, 0.0f, false},
      {"D and space", {key(SDL_KEYDOWN, SDLK_d), key(SDL_KEYDOWN, SDLK_SPACE)}, 1.0f, true},
      {"D and space let go", {key(SDL_KEYUP, SDLK_d), key(SDL_KEYUP, SDLK_SPACE)}, 0.0f, false},
      {"stick fully right", {axis(32767)}, 1.0f, false},
      {"stick fully left", {axis(-32768)}, -1.0f, false},
      {"stick at rest, fire button", {axis(0), button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)}, 0.0f, true},
      {"fire button held", {}, 0.0f, false},
      {"fire button let go", {button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)}, 0.0f, false},
  };
  Input& input = Input::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (SDL_Event e : c.events) Push(e);
    Step();
    // The axis range is lopsided. Dividing -32768 by 32767 would give about -1.00003, which this
    // comparison rejects, so full left must come out as -1 just as full right comes out as 1.
    EXPECT_FLOAT_EQ(input.SteerAxis(), c.steer);
    EXPECT_EQ(input.FirePressed(), c.fire);
  }
}

// ---- placement -------------------------------------------------------------------------------

namespace {

// Engines come and go within one test while the data folder stays, so a second start can find what
// the first one saved.
class WindowPlacement : private testsupport::DriverLeakScope, public ::testing::Test {
 protected:
  WindowPlacement() { engine::Paths::SetPersistentDataPath(data.path()); }
  // The engine goes first, while the data path still points into the temporary folder, so anything
  // it saves on its way out lands there.
  ~WindowPlacement() override {
    engine_.reset();
    engine::Settings::Reload();
    engine::Paths::SetPersistentDataPath("");
  }
  // A fresh engine (a new start of the game) with a shown window.
  SDL_Window* Open(engine::WindowConfig config = {}) {
    // The old engine is dropped before the new one is made. Assigning straight from make_unique
    // would build the second while the first was still alive.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    if (!Window::Get().Open(config)) return nullptr;
    engine_->Frame(1.0f / 60);
    return Native();
  }
  // Needs a running engine, since the pointer is used unchecked. Afterwards there is none until
  // the next Open.
  void Quit() {
    engine_->Shutdown();
    engine_.reset();
  }
  static glm::ivec2 Position(SDL_Window* w) {
    glm::ivec2 p;
    SDL_GetWindowPosition(w, &p.x, &p.y);
    return p;
  }
  static glm::ivec2 Size(SDL_Window* w) {
    glm::ivec2 s;
    SDL_GetWindowSize(w, &s.x, &s.y);
    return s;
  }
  static glm::ivec2 MinimumSize(SDL_Window* w) {
    glm::ivec2 s;
    SDL_GetWindowMinimumSize(w, &s.x, &s.y);
    return s;
  }

  testsupport::TempFolder data;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace

TEST_F(WindowPlacement, TheNextStartOpensWhereAndAsLargeAsTheWindowWasLeft) {
  SDL_Window* w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(Size(w), glm::ivec2(540, 960));
  SDL_SetWindowPosition(w, 40, 30);
  SDL_SetWindowSize(w, 450, 800);
  // SDL reports the move and the resize as events, so some frames must pass for the module to see
  // them before it quits.
  engine_->RunFrames(3, 1.0f / 60);
  Quit();
  // Reloading makes the checks below read what was stored, not values still held in memory.
  engine::Settings::Reload();
  EXPECT_EQ(engine::Settings::GetInt(Window::kWindowWidthKey), 450);
  EXPECT_EQ(engine::Settings::GetInt(Window::kWindowHeightKey), 800);

  w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(Position(w), glm::ivec2(40, 30));
  EXPECT_EQ(Size(w), glm::ivec2(450, 800));
}

TEST_F(WindowPlacement, ARememberedPlaceOffEveryDisplayIsCentredAndATinySizeGrowsToTheMinimum) {
  engine::Settings::SetInt(Window::kWindowXKey, 100000);
  engine::Settings::SetInt(Window::kWindowYKey, 100000);
  // A tiny size is still a usable one: 10 by 10 is raised to 360 by 640, not replaced by the
  // default 540 by 960.
  engine::Settings::SetInt(Window::kWindowWidthKey, 10);
  engine::Settings::SetInt(Window::kWindowHeightKey, 10);
  engine::Settings::Save();
  SDL_Window* w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(Size(w), glm::ivec2(360, 640));
  EXPECT_EQ(MinimumSize(w), glm::ivec2(360, 640));
  SDL_Rect display;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  const glm::ivec2 p = Position(w);
  // Only the right and bottom bounds are checked. A position of 100000 would break them, while the
  // exact centre depends on the display.
  EXPECT_LT(p.x, display.x + display.w);
  EXPECT_LT(p.y, display.y + display.h);
}

TEST_F(WindowPlacement, TheIconComesFromThePackagedAssetsAndAMissingOneIsSaidOnce) {
  engine::WindowConfig config;
  config.iconFile = "Icons/curveway-64.png";
  {
    testsupport::LogRecorder log;
    ASSERT_TRUE(Open(config));
    EXPECT_FALSE(log.Contains("Window icon")) << "the packaged icon is there";
  }
  config.iconFile = "Icons/no-such-icon.png";
  testsupport::LogRecorder log;
  ASSERT_TRUE(Open(config));
  // Open has also run a frame by now, so a count of one shows that the message is not repeated.
  // The missing icon does not keep the window from opening.
  EXPECT_EQ(log.Count("Window icon not set"), 1);
}

TEST_F(WindowPlacement, HiddenOrUnrememberingWindowsLeaveTheSettingsAloneAndKeepTheirSmallSize) {
  engine::WindowConfig hidden;
  hidden.hidden = true;
  hidden.width = 64;
  hidden.height = 64;
  engine::WindowConfig forgetful;
  forgetful.rememberPlacement = false;
  for (const engine::WindowConfig& config : {hidden, forgetful}) {
    SDL_Window* w = Open(config);
    ASSERT_TRUE(w);
    EXPECT_EQ(Size(w), glm::ivec2(config.width, config.height));
    // The minimum never exceeds the size asked for: the hidden window gets 64 by 64, the forgetful
    // one, at the default 540 by 960, gets 360 by 640.
    EXPECT_EQ(MinimumSize(w), glm::ivec2(std::min(config.width, 360), std::min(config.height, 640)));
    Quit();
    engine::Settings::Reload();
    // Both passes share one data folder, so a key written by the first would also be found in the
    // second.
    EXPECT_FALSE(engine::Settings::HasKey(Window::kWindowWidthKey));
  }
}

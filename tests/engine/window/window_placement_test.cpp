// Where the window opens: as asked, or where it was last left while some display still shows
// it, never smaller than legible; the last ordinary place is kept in the settings store.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "EngineFixture.h"
#include "FakeWindow.h"
#include "TempFolder.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/window/Window.h"
#include "engine/window/WindowPlacement.h"

using engine::Window;
using engine::WindowConfig;
using engine::WindowEvents;
using testsupport::FakeWindow;

// Goes through the placement rule as a plain function of config, remembered place and displays,
// with no engine or window. The point that decides is the middle of the top edge: a window at x
// 1700 and 400 wide has it at 1900, still inside a display 1920 wide, so it stays although its
// right part hangs over.
TEST(PlaceWindow, ARememberedPlaceIsKeptWhileADisplayShowsTheTopEdgesMiddle) {
  // A third display stands to the left of the first, at negative desktop coordinates.
  const std::vector<glm::ivec4> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}, {-1280, 0, 1280, 1024}};
  const std::vector<glm::ivec4> phone{{0, 0, 320, 480}};
  const std::vector<glm::ivec4> none;
  // Displays with a zero or negative extent must count as no display at all.
  const std::vector<glm::ivec4> emptyOnes{{0, 0, 0, 0}, {10, 10, -5, 100}};
  // The ends of int are here to catch overflow: kMax - 10 plus half of 450 lies beyond the largest
  // int, so adding them as int would not give a usable middle.
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  WindowConfig small;
  small.width = small.height = 64;
  struct Case {
    const char* name;
    WindowConfig config;
    // Holds x, y, width and height, in that order.
    std::optional<glm::ivec4> remembered;
    bool centred;
    // Compared only when the window is not centred; in the centred rows the zeros are mere filler.
    glm::ivec2 position;
    glm::ivec2 size;
    glm::ivec2 minimum;
    const std::vector<glm::ivec4>* over = nullptr;  // the displays; null: the three above
  };
  // Size and place are judged apart. A place off every display is dropped but its size kept, while
  // a zero or negative extent drops the whole memory. A size too large for its display is cut, and
  // that axis alone moves: 5000 by 700 at (100, 200) becomes 1920 by 700 at (0, 200). For 3000
  // wide at x 2000, the middle of the full width would be 3500, past the second display's edge at
  // 3200, yet the window stays there, so the uncut width cannot be what decides.
  const Case cases[] = {
      {"nothing remembered", {}, std::nullopt, true, {0, 0}, {540, 960}, {360, 640}},
      {"on the first display", {}, glm::ivec4{40, 30, 450, 800}, false, {40, 30}, {450, 800}, {360, 640}},
      {"on the second display", {}, glm::ivec4{2000, 100, 500, 900}, false, {2000, 100}, {500, 900}, {360, 640}},
      {"mostly off the right but grabbable",
       {},
       glm::ivec4{1700, 30, 400, 800},
       false,
       {1700, 30},
       {400, 800},
       {360, 640}},
      {"off every display: centred, its size kept",
       {},
       glm::ivec4{100000, 100000, 450, 800},
       true,
       {0, 0},
       {450, 800},
       {360, 640}},
      {"the top edge above every display", {}, glm::ivec4{40, -20, 450, 800}, true, {0, 0}, {450, 800}, {360, 640}},
      {"tiny: grown to the minimum", {}, glm::ivec4{40, 30, 10, 10}, false, {40, 30}, {360, 640}, {360, 640}},
      {"no size remembered", {}, glm::ivec4{40, 30, 0, 800}, true, {0, 0}, {540, 960}, {360, 640}},
      {"asked smaller than the minimum", small, std::nullopt, true, {0, 0}, {64, 64}, {64, 64}},
      {"on the display left of the first",
       {},
       glm::ivec4{-1000, 50, 450, 800},
       false,
       {-1000, 50},
       {450, 800},
       {360, 640}},
      {"as large as its display", {}, glm::ivec4{0, 0, 1920, 1080}, false, {0, 0}, {1920, 1080}, {360, 640}},
      {"larger than any display: cut down to the first and moved onto it",
       {},
       glm::ivec4{40, 30, kMax, kMax},
       false,
       {0, 0},
       {1920, 1080},
       {360, 640}},
      {"larger than the second display, left on it",
       {},
       glm::ivec4{2000, 100, 3000, 3000},
       false,
       {1920, 0},
       {1280, 1024},
       {360, 640}},
      {"wider than its display only", {}, glm::ivec4{100, 200, 5000, 700}, false, {0, 200}, {1920, 700}, {360, 640}},
      {"the largest place there is", {}, glm::ivec4{kMax, kMax, kMax, kMax}, true, {0, 0}, {1920, 1080}, {360, 640}},
      {"the farthest place to the upper left",
       {},
       glm::ivec4{kMin, kMin, 450, 800},
       true,
       {0, 0},
       {450, 800},
       {360, 640}},
      {"far off to the right, its middle past the end of int",
       {},
       glm::ivec4{kMax - 10, 30, 450, 800},
       true,
       {0, 0},
       {450, 800},
       {360, 640}},
      {"far below every display", {}, glm::ivec4{40, 5000, 450, 800}, true, {0, 0}, {450, 800}, {360, 640}},
      {"a negative width", {}, glm::ivec4{40, 30, -450, 800}, true, {0, 0}, {540, 960}, {360, 640}},
      {"the most negative height", {}, glm::ivec4{40, 30, 450, kMin}, true, {0, 0}, {540, 960}, {360, 640}},
      {"no height", {}, glm::ivec4{40, 30, 450, 0}, true, {0, 0}, {540, 960}, {360, 640}},
      {"a display smaller than the minimum",
       {},
       glm::ivec4{0, 0, 400, 700},
       false,
       {0, 0},
       {320, 480},
       {320, 480},
       &phone},
      {"off a small display: centred, cut down to it",
       {},
       glm::ivec4{5000, 0, 400, 700},
       true,
       {0, 0},
       {320, 480},
       {320, 480},
       &phone},
      {"no display known: as asked", {}, glm::ivec4{40, 30, kMax, kMax}, true, {0, 0}, {540, 960}, {360, 640}, &none},
      {"only empty displays: as asked",
       {},
       glm::ivec4{0, 0, 450, 800},
       true,
       {0, 0},
       {540, 960},
       {360, 640},
       &emptyOnes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::WindowPlacement p = engine::PlaceWindow(c.config, c.remembered, c.over ? *c.over : displays);
    EXPECT_EQ(p.centred, c.centred);
    // A centred placement promises no particular position, so none is checked.
    if (!c.centred) {
      EXPECT_EQ(p.position, c.position);
    }
    EXPECT_EQ(p.size, c.size);
    EXPECT_EQ(p.minimumSize, c.minimum);
  }
}

namespace {

// Each start of the game is a fresh engine over the same data folder.
class RememberedPlacement : public ::testing::Test {
 protected:
  RememberedPlacement() { engine::Paths::SetPersistentDataPath(data.path()); }
  // As the engine may still save while it is torn down, it has to go before the data path is
  // cleared.
  ~RememberedPlacement() override {
    engine_.reset();
    engine::Settings::Reload();
    engine::Paths::SetPersistentDataPath("");
  }
  // Starts the game with `config` on `window`; returns what the window was asked to open.
  engine::WindowRequest Start(std::shared_ptr<FakeWindow> window, WindowConfig config = {}) {
    // The new engine is built before the assignment lets go of an old one, so Quit must come
    // between two starts or both would be alive at once.
    engine_ = std::make_unique<engine::Engine>();
    engine::WindowRequest request;
    // The opener writes what it was asked into request while Open runs. This is an EXPECT because
    // an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(Window::Get().Open(config, FakeWindow::Opener(std::move(window), &request)));
    return request;
  }
  void Quit() {
    engine_->Shutdown();
    engine_.reset();
    // Drops what is in memory, so that later reads and the next start see only what was really
    // stored.
    engine::Settings::Reload();
  }

  testsupport::TempFolder data;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace

TEST_F(RememberedPlacement, TheLastOrdinaryPlaceIsSavedAtQuitAndAskedForAtTheNextStart) {
  auto first = std::make_shared<FakeWindow>();
  first->place = glm::ivec4{10, 10, 540, 960};
  EXPECT_FALSE(Start(first).remembered) << "nothing was saved yet";
  // Captures first by reference on purpose: the fake stores this script, so a copied pointer would
  // make the fake own itself and never be freed.
  first->script = [&](int pump, engine::Input&) {
    WindowEvents e;
    if (pump == 1) {  // dragged and made smaller
      // Changed inside the pump together with the flags, as when a player drags a window. This is
      // the last ordinary place, and the one expected after quitting.
      first->place = glm::ivec4{40, 30, 450, 800};
      e.moved = e.resized = true;
    }
    if (pump == 2) e.toggleFullScreen = true;  // full screen has no ordinary place
    // A resize in full screen must not overwrite the ordinary place noted in the first pump.
    if (pump == 3) e.resized = true;
    return e;
  };
  engine_->RunFrames(3, 1.0f / 60);
  // Makes sure that the quit below really happens in full screen, the case in which a wrong place
  // could be saved.
  ASSERT_TRUE(Window::Get().fullScreen());
  Quit();
  // The keys are the stored format: a renamed key forgets every player's window.
  EXPECT_EQ(engine::Settings::GetInt("WindowX"), 40);
  EXPECT_EQ(engine::Settings::GetInt("WindowY"), 30);
  EXPECT_EQ(engine::Settings::GetInt("WindowWidth"), 450);
  EXPECT_EQ(engine::Settings::GetInt("WindowHeight"), 800);

  WindowConfig config;
  config.iconFile = "Icons/some-icon.png";
  // A new fake with no place set, so the remembered numbers can only have come from the settings.
  const engine::WindowRequest next = Start(std::make_shared<FakeWindow>(), config);
  ASSERT_TRUE(next.remembered);
  EXPECT_EQ(*next.remembered, glm::ivec4(40, 30, 450, 800));
  // The full path is built for the backend from the assets folder and the file name, while the
  // config it gets keeps the relative name.
  EXPECT_EQ(next.iconPath, engine::Paths::AssetsPath() + "/Icons/some-icon.png");
  EXPECT_EQ(next.config.iconFile, "Icons/some-icon.png");
}

TEST_F(RememberedPlacement, HiddenOrUnrememberingWindowsNeitherAskForTheSavedPlaceNorSaveTheirs) {
  // The stored numbers differ from the fake window's place in every field, so a save by mistake
  // would show: x would turn from 1 into 40 and the width from 400 into 450.
  engine::Settings::SetInt("WindowX", 1);
  engine::Settings::SetInt("WindowY", 2);
  engine::Settings::SetInt("WindowWidth", 400);
  engine::Settings::SetInt("WindowHeight", 700);
  engine::Settings::Save();
  WindowConfig hidden;
  hidden.hidden = true;
  WindowConfig forgetful;
  forgetful.rememberPlacement = false;
  for (const WindowConfig& config : {hidden, forgetful}) {
    auto window = std::make_shared<FakeWindow>();
    window->place = glm::ivec4{40, 30, 450, 800};
    const engine::WindowRequest request = Start(window, config);
    // A saved place does exist here, so an empty answer means that it was deliberately not asked
    // for.
    EXPECT_FALSE(request.remembered);
    EXPECT_TRUE(request.iconPath.empty()) << "no icon asked for";
    Quit();
    EXPECT_EQ(engine::Settings::GetInt("WindowX"), 1);
    EXPECT_EQ(engine::Settings::GetInt("WindowWidth"), 400);
  }
}

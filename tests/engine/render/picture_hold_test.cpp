// Holding unchanged pictures: while asked to, a frame whose picture is that of the last one shown
// presents nothing, and one that changed or whose window lost its picture still presents.
// Headless, over a scripted window: the renderer's decision is the same whatever draws (a
// screenshot, which needs a drawing window, is in render_gl_test).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "FakeWindow.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

using engine::Renderer;
using engine::WindowEvents;
using testsupport::FakeWindow;

namespace {

class Square : public engine::RenderLayer {
 public:
  glm::vec4 color{1, 0, 0, 1};
  void DrawLayer(engine::QuadBatch& batch) override { batch.AddRect({10, 10, 20, 20}, color); }
};

class Hold : public testsupport::EngineTest {
 public:
  Hold() {
    engine::WindowConfig config;
    config.rememberPlacement = false;
    fake->script = [this](int, engine::Input&) { return std::exchange(next, WindowEvents{}); };
    EXPECT_TRUE(engine::Window::Get().Open(config, FakeWindow::Opener(fake)));
    Renderer::Get().AddLayer(&square);
    Renderer::Get().WatchPicture(true);
  }
  ~Hold() override { Renderer::Get().RemoveLayer(&square); }

  std::shared_ptr<FakeWindow> fake = std::make_shared<FakeWindow>();
  Square square;
  WindowEvents next;  // what the window sees in the next frame
};

}  // namespace

TEST_F(Hold, OnlyAChangedPictureOrAWindowThatLostItsOwnIsPresentedAgain) {
  struct Case {
    const char* name;
    bool hold;
    void (*change)(Hold&);  // before the frame; null: nothing
    bool presented;
  };
  const Case cases[] = {
      {"not held: every frame presents", false, nullptr, true},
      {"held, the same picture", true, nullptr, false},
      {"held again", true, nullptr, false},
      {"a new colour", true,
       [](Hold& t) {
         t.square.color = {0, 1, 0, 1};
       },
       true},
      {"the new picture, unchanged", true, nullptr, false},
      {"exposed", true, [](Hold& t) { t.next.exposed = true; }, true},
      {"after the exposure", true, nullptr, false},
      {"resized", true, [](Hold& t) { t.next.resized = true; }, true},
      {"back to the first colour, which is not the last shown", true,
       [](Hold& t) {
         t.square.color = {1, 0, 0, 1};
       },
       true},
      {"hold off: the same picture presents", false, nullptr, true},
      {"the picture unwatched: nothing is held", true, [](Hold&) { Renderer::Get().WatchPicture(false); }, true},
      {"watched again: its digest was not kept while unwatched", true,
       [](Hold&) { Renderer::Get().WatchPicture(true); }, true},
      {"and then held", true, nullptr, false},
  };
  Renderer& renderer = Renderer::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    renderer.HoldUnchangedPictures(c.hold);
    if (c.change) c.change(*this);
    const uint64_t before = renderer.presentedFrames();
    Step();
    EXPECT_EQ(renderer.presentedLastFrame(), c.presented);
    EXPECT_EQ(renderer.presentedFrames(), before + (c.presented ? 1 : 0));
    if (c.presented) {
      EXPECT_FALSE(engine::Window::Get().pictureLost()) << "a present clears the window's loss";
    }
  }
}

TEST_F(Hold, TheFirstPictureIsAlwaysPresented) {
  Renderer::Get().HoldUnchangedPictures(true);
  Step();
  EXPECT_TRUE(Renderer::Get().presentedLastFrame()) << "the window had nothing to keep showing";
  EXPECT_FALSE(engine::Window::Get().pictureLost());
  Step();
  EXPECT_FALSE(Renderer::Get().presentedLastFrame());
  EXPECT_EQ(Renderer::Get().lastFrameStats().draws, 0u) << "a held frame draws nothing";
}

// Input fed synthetically: a frame sees exactly its own events, in order, and held state.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/platform/Input.h"
#include "engine/core/SceneObject.h"

using engine::Input;
using engine::Key;
using engine::PointerPhase;
using testsupport::EngineTest;

namespace {

// Records what the frame's components see, and may push an event in the middle of a frame.
class Watcher : public engine::Component {
 public:
  std::vector<std::vector<engine::PointerEvent>> seen;
  std::vector<bool> escape;
  bool pushDuringFrame = false;
  void OnFrame() override {
    seen.push_back(Input::Get().pointerEvents());
    escape.push_back(Input::Get().backPressed());
    if (pushDuringFrame) {
      Input::Get().PushPointerDown({7, 7});
      pushDuringFrame = false;
    }
  }
};

class InputTest : public EngineTest {
 protected:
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
  ASSERT_EQ(watcher->seen.back().size(), 3u);
  EXPECT_EQ(watcher->seen.back()[0].phase, PointerPhase::Down);
  EXPECT_EQ(watcher->seen.back()[0].position, glm::vec2(10, 20));
  EXPECT_EQ(watcher->seen.back()[1].phase, PointerPhase::Drag);
  EXPECT_EQ(watcher->seen.back()[2].phase, PointerPhase::Up);
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), glm::vec2(18, 21));
  Step();
  EXPECT_TRUE(watcher->seen.back().empty());
}

TEST_F(InputTest, AnEventPushedDuringAFrameBelongsToTheNext) {
  watcher->pushDuringFrame = true;
  Step();
  EXPECT_TRUE(watcher->seen.back().empty());
  Step();
  ASSERT_EQ(watcher->seen.back().size(), 1u);
  EXPECT_EQ(watcher->seen.back()[0].phase, PointerPhase::Down);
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
  EXPECT_FALSE(watcher->escape.back());
  EXPECT_TRUE(in.GetKey(Key::Escape));
  in.PushKeyUp(Key::Escape);
  Step();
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
  ASSERT_EQ(watcher->seen.back().size(), 3u);
  EXPECT_EQ(watcher->seen.back()[1].phase, PointerPhase::Up);
  EXPECT_EQ(watcher->seen.back()[2].position, glm::vec2(5, 5));
}

// The press-and-release button: scale feedback, a click 0.1 s after release in real time.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "FakePointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "ui/elements/CustomButton.h"

using engine::SceneObject;

namespace {

// Builds a canvas with one button in its middle, and counts clicks and sounds apart because a
// button can give one without the other.
class CustomButtonTest : public testsupport::EngineTest {
 protected:
  CustomButtonTest() {
    canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    buttonObject = SceneObject::Create("Button", &canvas->transform());
    // 400 × 200 at a scale of 2 covers 800 × 400 around the centre, from 140 to 940 across and 760
    // to 1160 up. Points used for dragging off must lie outside this.
    buttonObject->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 200});
    buttonObject->AddComponent<engine::Image>();
    // A scale other than 1 shows that the press multiplies the button's own scale and that the
    // release returns to it; a button reset to 1 would fail.
    buttonObject->transform().SetLocalScale({2, 2, 2});
    button = buttonObject->AddComponent<CustomButton>();
    button->onClick.AddListener([this] { ++clicks; });
    CustomButton::playSound = [this] { ++sounds; };
  }
  // The sound hook is static and captures this fixture, so it must be cleared before the fixture
  // goes, or the next button to click would call into a dead object.
  ~CustomButtonTest() override { CustomButton::playSound = nullptr; }
  float scale() const { return buttonObject->transform().localScale().x; }

  testsupport::FakePointer pointer;
  SceneObject* canvas;
  SceneObject* buttonObject;
  CustomButton* button;
  int clicks = 0, sounds = 0;
};

constexpr glm::vec2 kCentre{540, 960};

}  // namespace

TEST_F(CustomButtonTest, ShrinksWhilePressedAndClicksOnceBackToSizeAfterReleaseEvenWhenPaused) {
  // With game time at a standstill, both the shrinking and the click have to run on real time.
  engine().SetTimeScale(0);
  pointer.Press(kCentre);
  Step(6);
  EXPECT_NEAR(scale(), 2 * CustomButton::SMALL_SCALE, 1e-4f);
  pointer.Release();
  Step();  // the release is taken in; the tween starts on the next frame
  int frames = 0;
  // The limit of 30 frames ends the test with a failure, not a hang, when the click never comes.
  while (clicks == 0 && frames < 30) {
    Step();
    ++frames;
  }
  EXPECT_EQ(clicks, 1);
  // Frames are whole steps of 1/30 s, so the click may fall up to one and a half frames to either
  // side of SCALE_TIME.
  EXPECT_NEAR(frames * testsupport::kFrame30, CustomButton::SCALE_TIME, 1.5f * testsupport::kFrame30);
  EXPECT_FLOAT_EQ(scale(), 2.0f);
  EXPECT_EQ(sounds, 1);
  Step(10);
  EXPECT_EQ(clicks, 1);
}

TEST_F(CustomButtonTest, TapsAfterTheFirstAllocateNothingFromPressToClick) {
  // A tap outside the counted block takes the allocations made on first use. It is also the first
  // of the four clicks expected below.
  pointer.Tap(kCentre);
  Step(10);
  long allocations = 0;
  {
    testsupport::AllocationCounter counter;
    for (int i = 0; i < 3; ++i) {
      pointer.Press(kCentre);
      Step(3);
      pointer.Release();
      Step(10);
    }
    allocations = counter.count();
  }
  EXPECT_EQ(clicks, 4);
  EXPECT_EQ(sounds, 4);
  EXPECT_EQ(allocations, 0);
}

TEST_F(CustomButtonTest, AListenerDestroyingTheButtonEndsTheClickThere) {
  // Added after the fixture's counting listener, which therefore runs first and records the click.
  // The sound comes after the listeners and must not be played once one of them has destroyed the
  // button.
  button->onClick.AddListener([this] { buttonObject->DestroyNow(); });
  pointer.Tap(kCentre);
  Step(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sounds, 0);
}

TEST_F(CustomButtonTest, ReleasedAfterDraggingOffStillClicks) {
  pointer.Press(kCentre);
  Step();
  // Outside the button on both axes. Leaving it does not cancel the press, as nothing around it
  // takes the drag over.
  pointer.MoveTo({100, 100});
  Step();
  pointer.Release();
  Step(10);
  EXPECT_EQ(clicks, 1);
}

TEST_F(CustomButtonTest, APressDuringTheReleaseAnimationIsIgnored) {
  pointer.Tap(kCentre);
  Step();
  pointer.Tap(kCentre);  // the button is still growing back
  // The second tap is dropped and not queued: ten frames later there is still one click, and a new
  // tap works again.
  Step(10);
  EXPECT_EQ(clicks, 1);
  pointer.Tap(kCentre);
  Step(10);
  EXPECT_EQ(clicks, 2);
}

TEST_F(CustomButtonTest, DisabledWhilePressedItComesBackAtItsScaleAndReady) {
  pointer.Press(kCentre);
  Step(2);  // shrinking
  // The pointer stays down through both calls. The old press must be forgotten, so neither its
  // shrink nor its later release has any effect.
  button->SetEnabled(false);
  button->SetEnabled(true);
  Step(10);
  EXPECT_FLOAT_EQ(scale(), 2.0f) << "the shrink must not go on after the reset";
  pointer.Release();
  Step(10);
  EXPECT_EQ(clicks, 0) << "re-enabled, it waits for a new press";
  pointer.Tap(kCentre);
  Step(10);
  EXPECT_EQ(clicks, 1);
}

TEST_F(CustomButtonTest, DisabledDuringTheReleaseAnimationItDoesNotClick) {
  pointer.Tap(kCentre);
  Step(2);
  button->SetEnabled(false);
  Step(10);
  // Checked while the button is still disabled, after more time than the release animation needs.
  EXPECT_EQ(clicks, 0);
  button->SetEnabled(true);
  EXPECT_FLOAT_EQ(scale(), 2.0f);
}

TEST_F(CustomButtonTest, DisableSoundSilencesTheSharedClickSound) {
  button->disableSound = true;
  pointer.Tap(kCentre);
  Step(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sounds, 0);
}

// A button in a scroll view, as on the stage grid: a drag the scroll view takes over ends the
// press (the event system sends pointer-up) and must not click; a tap still does.
TEST_F(CustomButtonTest, ADragTakenOverByTheScrollViewAroundItNeverClicks) {
  SceneObject* view = SceneObject::Create("View", &canvas->transform());
  view->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 1600});
  view->AddComponent<engine::Image>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  // Without inertia the content stays where the drag leaves it, so its position can be compared
  // with the 300 that the pointer moved.
  scroll->inertia = false;
  SceneObject* contentObject = SceneObject::Create("Content", &view->transform());
  auto* content = contentObject->AddComponent<engine::RectTransform>();
  // The content hangs from the view's top edge and is 4000 high against 1600, which leaves 2400 to
  // scroll and plenty of room for the drag.
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 4000});
  content->SetAnchoredPosition({0, 0});
  scroll->content = content;
  // Keeps the button's place on the screen, so kCentre still hits it under its new parent.
  buttonObject->GetComponent<engine::RectTransform>()->SetParent(&contentObject->transform(), true);

  pointer.Press(kCentre);
  Step();
  // Goes up in steps of 50, with a frame after each so that the scroll view sees a drag and not a
  // single jump.
  for (float y = kCentre.y; y <= kCentre.y + 300; y += 50) {
    pointer.MoveTo({kCentre.x, y});
    Step();
  }
  pointer.Release();
  Step(10);
  EXPECT_NEAR(content->anchoredPosition().y, 300.0f, 1e-3f) << "the scroll view took the drag";
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(sounds, 0);
  EXPECT_FLOAT_EQ(scale(), 2.0f) << "grown back to full size";

  pointer.Tap(kCentre + glm::vec2(0, 300));  // where the button stands now
  Step(10);
  EXPECT_EQ(clicks, 1) << "ready again for a tap";
}

TEST_F(CustomButtonTest, EnterPressesADefaultButtonOnlyWhileATapWouldReachIt) {
  // Key down and key up arrive in the same frame, and the ten frames after them cover the whole
  // press and release.
  auto pressEnter = [this] {
    engine::Input::Get().PushKeyDown(engine::Key::Enter);
    engine::Input::Get().PushKeyUp(engine::Key::Enter);
    Step(10);
  };
  pressEnter();
  EXPECT_EQ(clicks, 0) << "not a default button";

  button->isDefault = true;
  pressEnter();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sounds, 1);
  EXPECT_FLOAT_EQ(scale(), 2.0f);

  // A popup's blocking layer over the whole canvas.
  auto* layer = SceneObject::Create("Layer", &canvas->transform());
  auto* rect = layer->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  // The layer is created after the button under the same canvas, so it lies above it, and its
  // image catches the taps.
  layer->AddComponent<engine::Image>();
  pressEnter();
  EXPECT_EQ(clicks, 1) << "covered by the layer";

  // With the layer out of the way, the button's own inactive state is all that can stop the key.
  layer->SetActive(false);
  buttonObject->SetActive(false);
  pressEnter();
  EXPECT_EQ(clicks, 1) << "hidden";
}

// Pointer events through the event system: top-most target, blocking, press/release pairing, drags.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "FakePointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/platform/Input.h"

using engine::RectTransform;
using engine::SceneObject;

namespace {

// Records the down and up events its object gets.
class PressRecorder : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  // Borrowed, not owned. It must be set before the first event arrives, since both handlers use it
  // unchecked. Recorders that share one vector show the order of events across objects.
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(const engine::PointerEventData&) override { log->push_back(sceneObject().name() + ":down"); }
  void OnPointerUp(const engine::PointerEventData&) override { log->push_back(sceneObject().name() + ":up"); }
};

// Counts the drag steps its object gets.
class DragRecorder : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler {
 public:
  int drags = 0;
  void OnPointerDown(const engine::PointerEventData&) override {}
  void OnDrag(const engine::PointerEventData&) override { ++drags; }
};

// Builds one canvas per test and drives it with a fake pointer. What the pointer is told takes
// effect at a Step, and clicks gathers the names of the clicked buttons in the order their
// listeners ran, so one comparison checks both which buttons fired and how often.
class UiEvents : public testsupport::EngineTest {
 protected:
  UiEvents() {
    canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
  }
  // A centred rectangle at `centre` (canvas units from the lower-left corner).
  SceneObject* Rect(const std::string& name, SceneObject* parent, glm::vec2 centre, glm::vec2 size) {
    // With both anchors at the parent's lower-left corner, the anchored position counts from that
    // corner and the size delta is the whole size. A child at 100, 100 in a parent whose left and
    // lower edges are at 300 thus has its centre at 400, 400.
    auto* o = SceneObject::Create(name, &parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    // The image is what the raycast can hit, so a plain Rect without any handler still blocks the
    // things under it.
    o->AddComponent<engine::Image>();
    return o;
  }
  SceneObject* Button(const std::string& name, glm::vec2 centre, glm::vec2 size = {200, 100}) {
    SceneObject* o = Rect(name, canvasObject, centre, size);
    // The name is captured by copy, because the parameter is a reference that may be gone when the
    // click comes.
    o->AddComponent<engine::Button>()->onClick.AddListener([this, name] { clicks.push_back(name); });
    return o;
  }
  // Press and release are followed by a single step, which is enough for a complete tap to become
  // a click.
  void Tap(glm::vec2 p) {
    pointer.Tap(p);
    Step();
  }

  SceneObject* canvasObject;
  testsupport::FakePointer pointer;
  std::vector<std::string> clicks;
};

}  // namespace

TEST_F(UiEvents, TheTopMostButtonTakesTheClick) {
  // At the default width of 200 the two span x 400 to 600 and 500 to 700, so 560 lies in both and
  // 420 in the first alone.
  Button("under", {500, 500});
  Button("over", {600, 500});
  Tap({560, 500});  // both cover this point; the later sibling is drawn over the earlier
  Tap({420, 500});
  Tap({900, 900});  // nothing there
  EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));
}

TEST_F(UiEvents, RaycastTargetsBlockWhatLiesUnderThem) {
  SceneObject* button = Button("button", {500, 500});
  // Covers the whole 1080 × 1920 canvas and is created after the button, so it is drawn over it.
  SceneObject* cover = Rect("cover", canvasObject, {540, 960}, {1080, 1920});

  Tap({500, 500});
  EXPECT_TRUE(clicks.empty()) << "a full-screen image took the touch";

  // Three ways to change the outcome follow, one tap each. The first two let the tap through to
  // the button, the third stops the button itself, which leaves two clicks in the end.
  cover->GetComponent<engine::Image>()->SetRaycastTarget(false);
  Tap({500, 500});
  // Made a target again before it is hidden, so that being inactive is the one reason the next tap
  // gets past it.
  cover->GetComponent<engine::Image>()->SetRaycastTarget(true);
  cover->SetActive(false);
  Tap({500, 500});
  // The cover is still hidden here, so the tap does reach the button and it is the button that
  // refuses the click.
  button->GetComponent<engine::Button>()->interactable = false;
  Tap({500, 500});
  EXPECT_EQ(clicks, (std::vector<std::string>{"button", "button"}));
}

TEST_F(UiEvents, AClickNeedsPressAndReleaseOverTheSameObject) {
  Button("a", {300, 500});
  Button("b", {800, 500});
  // The buttons span x 200 to 400 and 700 to 900. Pressing on one and releasing on the other must
  // click neither the first nor the second.
  pointer.Press({300, 500});
  Step();
  pointer.MoveTo({800, 500});
  Step();
  pointer.Release();
  Step();
  EXPECT_TRUE(clicks.empty());

  // The new press starts clean after the failed one. The pointer ends at 360, 520, inside the
  // button's 200 to 400 by 450 to 550, so the movement alone does not cost the click.
  pointer.Press({300, 500});
  Step();
  pointer.MoveTo({360, 520});  // moved, but still over the button and nothing to drag
  Step();
  pointer.Release();
  Step();
  EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
}

TEST_F(UiEvents, ReleaseGoesToTheObjectThatTookThePressWhereverThePointerIs) {
  std::vector<std::string> log;
  // Both recorders write to the same log, so an event that went to the wrong object would show up
  // under its name.
  Rect("pad", canvasObject, {300, 300}, {200, 200})->AddComponent<PressRecorder>()->log = &log;
  Rect("other", canvasObject, {800, 300}, {200, 200})->AddComponent<PressRecorder>()->log = &log;
  // A child without handlers passes the press up to its parent.
  SceneObject* pad = canvasObject->FindChild("pad");
  // Centred at 300, 300 on the canvas, exactly where the press lands, and drawn over the pad. The
  // hit is therefore the label, while the log has to name the pad.
  Rect("label", pad, {100, 100}, {50, 50});
  pointer.Press({300, 300});
  Step();
  pointer.MoveTo({800, 300});
  Step();
  pointer.Release();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"pad:down", "pad:up"}));
}

TEST_F(UiEvents, AHeldDragReachesItsHandlerWithoutAllocating) {
  // Fills the canvas, so the pointer stays over it during the whole drag.
  auto* pad = Rect("pad", canvasObject, {540, 960}, {1080, 1920})->AddComponent<DragRecorder>();
  pointer.Press({540, 960});
  Step();
  // Warm-up: these moves get the drag going and let whatever allocates on first use do so before
  // the counting begins.
  for (int i = 1; i <= 3; ++i) {
    pointer.MoveTo({540.0f + 10.0f * static_cast<float>(i), 960});
    Step();
  }
  // Taken after the warm-up, so that the final check proves the counted steps reached the handler.
  // Without it, zero allocations could simply mean that nothing was dragged.
  const int before = pad->drags;
  long allocations = 0;
  {
    testsupport::AllocationCounter counter;
    for (int i = 0; i < 30; ++i) {
      // Cycles through x 600 to 630 in steps of 5 and then jumps back, so the position differs
      // from the last one at each step.
      pointer.MoveTo({600.0f + 5.0f * static_cast<float>(i % 7), 960});
      Step();
    }
    // Read while the counter is still alive, but checked after its scope, which keeps the
    // expectation macros out of the count.
    allocations = counter.count();
  }
  EXPECT_GT(pad->drags, before);
  EXPECT_EQ(allocations, 0);
}

// The handlers a drag step reaches are those on the object at that step: one added during the
// drag, one switched off or destroyed, one switched off or on by another's step before its turn.
TEST_F(UiEvents, EachDragStepReachesTheHandlersTheDraggedObjectHasThen) {
  // Switches its target off at its first step and on again at its second.
  struct Switcher : engine::Component, engine::IDragHandler {
    engine::Component* target = nullptr;
    int steps = 0;
    void OnDrag(const engine::PointerEventData&) override {
      // The first step passes false and the second true; from the third on the target is left
      // alone.
      if (++steps <= 2) target->SetEnabled(steps == 2);
    }
  };
  SceneObject* pad = Rect("pad", canvasObject, {540, 960}, {1080, 1920});
  auto* first = pad->AddComponent<DragRecorder>();
  float x = 540.0f;
  // Each call moves the pointer 12 further right, so each step has fresh movement to report.
  auto drag = [&] {
    x += 12.0f;
    pointer.MoveTo({x, 960});
    Step();
  };
  pointer.Press({540, 960});
  Step();
  // Two moves get the drag under way before the count is taken; how many of them reached the
  // handler does not matter here.
  drag();
  drag();
  int before = first->drags;
  drag();
  EXPECT_EQ(first->drags, before + 1);
  // Added while the pointer is held, with no new press, so the handlers cannot be a list fixed
  // when the drag began.
  auto* second = pad->AddComponent<DragRecorder>();
  drag();
  EXPECT_EQ(first->drags, before + 2);
  EXPECT_EQ(second->drags, 1) << "added during the drag";
  first->SetEnabled(false);
  drag();
  EXPECT_EQ(first->drags, before + 2) << "switched off";
  EXPECT_EQ(second->drags, 2);
  // Enabled again first, so that its absence from the next step is due to the destruction and not
  // to the earlier switch.
  first->SetEnabled(true);
  first->DestroyNow();
  drag();
  EXPECT_EQ(second->drags, 3) << "the other destroyed";
  // The order of these two matters: the switcher has its turn before the last recorder, so it can
  // change that recorder within the same step. A handler is called if it was enabled both when the
  // step began and when its turn comes. Step one fails the second condition, step two the first,
  // and step three meets both.
  auto* switcher = pad->AddComponent<Switcher>();
  auto* last = pad->AddComponent<DragRecorder>();
  switcher->target = last;
  drag();
  EXPECT_EQ(last->drags, 0) << "switched off by the step before its turn";
  drag();
  EXPECT_EQ(last->drags, 0) << "off as the step began, though switched on before its turn";
  drag();
  EXPECT_EQ(last->drags, 1);
  // One step when added, one with the first switched off, one after its destruction and three with
  // the switcher: 6. What happens to its neighbours costs it no step.
  EXPECT_EQ(second->drags, 6);
}

TEST_F(UiEvents, DraggingAScrollViewScrollsItAndEndsThePressOfTheButtonInside) {
  // Spans x 240 to 840 and y 460 to 1460 on the canvas.
  SceneObject* viewObject = Rect("view", canvasObject, {540, 960}, {600, 1000});
  viewObject->AddComponent<engine::RectMask>();
  auto* scroll = viewObject->AddComponent<engine::ScrollRect>();
  // Without inertia the content rests where the pointer leaves it, so the positions below can be
  // checked exactly.
  scroll->inertia = false;
  auto* content = SceneObject::Create("content", &viewObject->transform())->AddComponent<RectTransform>();
  // Stretched across the view and hung from its top edge by a pivot at its own top. At y 0 the
  // content's top meets the view's, and y grows as it scrolls up, to at most 3000 - 1000 = 2000.
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 3000});
  content->SetAnchoredPosition({0, 0});
  scroll->content = content;
  std::vector<std::string> log;
  SceneObject* item = Rect("item", &content->sceneObject(), {300, -200}, {300, 200});
  auto* itemRect = item->GetComponent<RectTransform>();
  // Rect anchors to the lower-left corner. The item is moved to the upper-left one and placed
  // again, so that -200 counts down from the content's top: its centre is at 240 + 300 = 540
  // across and 1460 - 200 = 1260 up.
  itemRect->SetAnchorMin({0, 1});
  itemRect->SetAnchorMax({0, 1});
  itemRect->SetAnchoredPosition({300, -200});
  item->AddComponent<PressRecorder>()->log = &log;
  item->AddComponent<engine::Button>()->onClick.AddListener([this] { clicks.push_back("item"); });
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

  // The item is 200 below the top of the view (top edge at 1460).
  pointer.Press({540, 1260});
  Step();
  // The first pass stays at the press point and the next eight move 50 each, 400 in total. The
  // content must follow by the full 400, with nothing lost to the start of the drag.
  for (float y = 1260; y <= 1660; y += 50) {
    pointer.MoveTo({540, y});
    Step();
  }
  pointer.Release();
  Step();
  // The scroll view takes the drag, yet the item still gets one up for its down. The log is read
  // after the release, so it shows that the pair is complete, not which step closed it.
  EXPECT_EQ(log, (std::vector<std::string>{"item:down", "item:up"}));
  EXPECT_TRUE(clicks.empty()) << "a drag is not a click";
  EXPECT_NEAR(content->anchoredPosition().y, 400.0f, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 400.0f / 2000.0f, 1e-5f);

  // Dragging down past the top stops at the top.
  pointer.Press({540, 900});
  Step();
  // The content has no graphic and the item is now at 1660, so this press lands on the view's own
  // image. The pointer goes down 700 with just 400 left to scroll back.
  for (float y = 900; y >= 200; y -= 100) {
    pointer.MoveTo({540, y});
    Step();
  }
  pointer.Release();
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);

  // The normalized position is 1 at the top and 0 at the bottom, so y is (1 - position) × 2000: 0
  // gives 2000 and 0.75 gives 500.
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition().y, 2000.0f, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
  scroll->SetVerticalNormalizedPosition(0.75f);
  EXPECT_NEAR(content->anchoredPosition().y, 500.0f, 1e-3f);
  // Scrolled up by 500, the item stands above the view (1660 to 1860): the mask hides it from
  // touches as well.
  Tap({540, 1700});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEvents, ContentShorterThanItsViewStaysAtTheTop) {
  SceneObject* viewObject = Rect("view", canvasObject, {540, 960}, {600, 1000});
  auto* scroll = viewObject->AddComponent<engine::ScrollRect>();
  auto* content = SceneObject::Create("content", &viewObject->transform())->AddComponent<RectTransform>();
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 400});
  scroll->content = content;
  // 400 of content in a view of 1000 leaves no range to scroll. A request for the bottom changes
  // nothing, and the position reads as 1, the top.
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(UiEvents, AHandlerMayDestroyItsOwnButtonDuringTheClick) {
  SceneObject* b = Button("b", {500, 500});
  // Runs while the button's own onClick is still being called, after the listener that records the
  // name. The captured pointer is dead from then on; the second tap finds no button there, so the
  // listener does not run again.
  b->GetComponent<engine::Button>()->onClick.AddListener([b] { b->DestroyNow(); });
  Tap({500, 500});
  Tap({500, 500});
  EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
}

// ---- Enter and the default button ------------------------------------------------------------

namespace {

// Adds default buttons and the Enter key to the fixture. The using declarations make three
// protected members public, because the table's lambdas reach them through a DefaultButton
// reference and not through the test's own class, where protected access would not compile.
class DefaultButton : public UiEvents {
 public:
  // For the arrangements of the table below.
  using UiEvents::Button;
  using UiEvents::canvasObject;
  using UiEvents::Rect;

 protected:
  SceneObject* Default(const std::string& name, glm::vec2 centre) {
    SceneObject* o = Button(name, centre);
    o->GetComponent<engine::Button>()->SetDefault(true);
    return o;
  }
  // The key goes up in a step of its own, so the next call starts from a released key and counts
  // as a new press.
  void PressEnter() {
    engine::Input::Get().PushKeyDown(engine::Key::Enter);
    Step();
    engine::Input::Get().PushKeyUp(engine::Key::Enter);
    Step();
  }
};

}  // namespace

TEST_F(DefaultButton, EnterClicksTheDefaultButtonOnceAndNoOther) {
  // Plain buttons stand before and after the default one, so neither the first nor the last
  // sibling can win by its place alone.
  Button("plain", {200, 200});
  Default("ok", {600, 600});
  Button("later plain", {800, 800});
  engine::Input::Get().PushKeyDown(engine::Key::Enter);
  Step(3);  // held down: one click, no repeats
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
}

TEST_F(DefaultButton, ThePadsStartButtonActsAsEnter) {
  Default("ok", {600, 600});
  engine::Input::Get().PushGamepadButtonDown(engine::GamepadButton::Start);
  Step();
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
}

TEST_F(DefaultButton, OfSeveralTheTopMostReachableOneIsClicked) {
  struct Case {
    const char* name;
    // Changes the scene after both default buttons exist and before Enter is pressed.
    std::function<void(DefaultButton&, SceneObject* screen, SceneObject* popup)> arrange;
    // Empty where Enter must click nothing. A disabled component lets Enter pass to the next
    // default button, whereas one with interactable set to false still takes it, and nothing is
    // clicked.
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"the later of two is drawn over the earlier", [](auto&, auto*, auto*) {}, {"popup ok"}},
      {"a hidden one is passed over", [](auto&, auto*, SceneObject* popup) { popup->SetActive(false); }, {"screen ok"}},
      {"a disabled button is passed over",
       [](auto&, auto*, SceneObject* popup) { popup->GetComponent<engine::Button>()->SetEnabled(false); },
       {"screen ok"}},
      {"one no longer default is passed over",
       [](auto&, auto*, SceneObject* popup) { popup->GetComponent<engine::Button>()->SetDefault(false); },
       {"screen ok"}},
      {"a covering layer above both leaves them alone",
       [](DefaultButton& t, auto*, auto*) {
         // Added last, so it is drawn over both buttons. Enter follows the same rule as touch: a
         // default button under a blocking image cannot be reached.
         t.Rect("blocker", t.canvasObject, {540, 960}, {1080, 1920});
       },
       {}},
      {"a popup's blocking layer hides the screen's button under it",
       [](DefaultButton& t, auto*, SceneObject* popup) {
         // With the popup's button no longer default, the screen's is the one candidate left, and
         // it lies under the blocker. The cancel button above the blocker is reachable but not
         // default, so it must not be clicked in its place.
         popup->GetComponent<engine::Button>()->SetDefault(false);
         t.Rect("blocker", t.canvasObject, {540, 960}, {1080, 1920});
         t.Button("popup cancel", {540, 300});
       },
       {}},
      {"one that is not interactable swallows Enter",
       [](auto&, auto*, SceneObject* popup) { popup->GetComponent<engine::Button>()->interactable = false; },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so clicks from the last one would otherwise count in this one.
    clicks.clear();
    // The two do not overlap; the popup's button ranks higher purely because it is the later
    // sibling.
    SceneObject* screen = Default("screen ok", {300, 300});
    SceneObject* popup = Default("popup ok", {700, 700});
    c.arrange(*this, screen, popup);
    PressEnter();
    EXPECT_EQ(clicks, c.expected);
    // Empties the canvas for the next case. The loop takes the first child each time and relies on
    // DestroyNow removing it from the list at once; a deferred removal would keep it spinning.
    while (!canvasObject->transform().children().empty()) {
      canvasObject->transform().children().front()->sceneObject().DestroyNow();
    }
  }
}

TEST_F(UiEvents, APressUnderWayWhenTheApplicationPausesEndsWithoutAClick) {
  std::vector<std::string> presses;
  SceneObject* button = Button("button", {500, 500});
  button->AddComponent<PressRecorder>()->log = &presses;
  pointer.Press({500, 500});
  Step();
  // No step follows before the check, so the up has to be sent by the pause call itself.
  engine().SetApplicationPaused(true);
  EXPECT_EQ(presses, (std::vector<std::string>{"button:down", "button:up"})) << "the press ends with the pause";
  Step(2);
  engine().SetApplicationPaused(false);
  // The press has already ended, so this release must bring neither a second up nor a click.
  pointer.Release();
  Step(2);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(presses.size(), 2u);
  Tap({500, 500});
  EXPECT_EQ(clicks, (std::vector<std::string>{"button"})) << "the next tap clicks as ever";
}

// Hits follow the drawing order: later canvases by sorting order over earlier ones, children
// over their parent, later siblings over earlier ones; what is hidden, clipped off or not a
// target lets the pointer through. A rectangle added later is hit at once.
TEST_F(UiEvents, TheRaycastFindsTheTopMostTargetInDrawingOrder) {
  auto* overlay = SceneObject::Create("Overlay");
  overlay->AddComponent<engine::Canvas>()->sortingOrder = 1;  // drawn over the fixture's canvas
  // Spans x 600 to 700 and y 400 to 500, over a corner that "back" on the other canvas covers as
  // well.
  Rect("popup", overlay, {650, 450}, {100, 100});
  SceneObject* back = Rect("back", canvasObject, {500, 500}, {400, 400});        // 300 .. 700
  Rect("child", back, {100, 100}, {100, 100});                                   // 350 .. 450
  SceneObject* clipper = Rect("clipper", canvasObject, {900, 500}, {200, 200});  // x 800 .. 1000
  clipper->AddComponent<engine::RectMask>();
  Rect("spill", clipper, {200, 100}, {200, 200});  // x 900 .. 1100, cut at 1000
  // Lies over "back" at 600, 600 but is no target, so the hit there must be "back".
  Rect("ghost", canvasObject, {600, 600}, {100, 100})->GetComponent<engine::Image>()->SetRaycastTarget(false);
  // Would cover 100 to 900 both ways if it were active, which is why 200, 200 must hit nothing.
  Rect("hidden", canvasObject, {500, 500}, {800, 800})->SetActive(false);
  Step();

  // Raycast works in window coordinates, so the canvas point is converted first; a null result
  // means that no target lies there.
  auto hitAt = [](glm::vec2 p) {
    engine::Graphic* g = engine::EventSystem::Get().Raycast(testsupport::FakePointer::ToWindow(p));
    return g ? g->sceneObject().name() : std::string("nothing");
  };
  // 950, 500 lies in both "clipper" and "spill", and the child wins. 1050, 500 is inside the
  // rectangle of "spill" but past the mask's edge at 1000, so nothing is hit.
  const struct {
    glm::vec2 at;
    const char* expected;
  } cases[] = {
      {{400, 400}, "child"},    {{500, 600}, "back"},  {{600, 600}, "back"},    {{950, 500}, "spill"},
      {{1050, 500}, "nothing"}, {{650, 450}, "popup"}, {{850, 500}, "clipper"}, {{200, 200}, "nothing"},
  };
  for (const auto& c : cases) EXPECT_EQ(hitAt(c.at), c.expected) << c.at.x << ", " << c.at.y;

  Rect("late", back, {300, 300}, {50, 50});  // at 600, 600
  // Asked without a step in between, so the raycast may not rely on an order worked out in the
  // last frame.
  EXPECT_EQ(hitAt({600, 600}), "late");
  // Hiding the parent takes its children out too: 400, 400 was a hit on "child" before.
  back->SetActive(false);
  EXPECT_EQ(hitAt({400, 400}), "nothing");
}

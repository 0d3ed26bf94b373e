// Rectangle layout under a canvas: anchors, offsets, geometry changes, fitting to the window.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"

using engine::Canvas;
using engine::RectTransform;
using engine::SceneObject;

namespace {

// Holds a canvas at scale 1 with its lower-left corner at the world origin, so expected bounds can
// be written in reference pixels. A Step() would refit the canvas to the headless window and halve
// the numbers, so tests that compare bounds this way read them without running a frame.
class UiLayout : public testsupport::EngineTest {
 protected:
  UiLayout() {
    canvasObject = SceneObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    // World units equal reference pixels while no frame refits it to the window.
    canvas->FitToScreen(Canvas::kReferenceResolution);
  }
  // Leaves the anchors and pivot at their defaults, which centre the rectangle on its parent. A
  // test that sets just a size relies on this.
  RectTransform* Add(const char* name, SceneObject* parent) {
    return SceneObject::Create(name, &parent->transform())->AddComponent<RectTransform>();
  }
  // x and y are the lower-left corner in world units, with y pointing up.
  static void ExpectBounds(const RectTransform* rt, float x, float y, float w, float h) {
    engine::Rect b = rt->WorldBounds();
    EXPECT_NEAR(b.x, x, 1e-3f);
    EXPECT_NEAR(b.y, y, 1e-3f);
    EXPECT_NEAR(b.width, w, 1e-3f);
    EXPECT_NEAR(b.height, h, 1e-3f);
  }

  SceneObject* canvasObject;
  Canvas* canvas;
};

}  // namespace

TEST_F(UiLayout, CanvasFitsTheReferenceResolutionIntoTheWindow) {
  struct Case {
    glm::vec2 window;
    float scale;
    glm::vec2 size;
  };
  // The scale is the smaller of width / 1080 and height / 1920. For 1280 × 720 these are 1.185 and
  // 0.375, so the canvas keeps its height of 1920 and widens to 1280 / 0.375, about 3413. For 1080
  // × 2400 the width decides and the height grows to 2400.
  for (Case c : {Case{{1080, 1920}, 1.0f, {1080, 1920}}, Case{{540, 960}, 0.5f, {1080, 1920}},
                 Case{{1280, 720}, 0.375f, {1280 / 0.375f, 1920}}, Case{{1080, 2400}, 1.0f, {1080, 2400}}}) {
    canvas->FitToScreen(c.window);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    EXPECT_NEAR(canvas->rectTransform()->size().x, c.size.x, 1e-2f);
    EXPECT_NEAR(canvas->rectTransform()->size().y, c.size.y, 1e-2f);
    // Size times scale gives the window again, whichever side decided the scale.
    ExpectBounds(canvas->rectTransform(), 0, 0, c.window.x, c.window.y);
  }
  Step();  // every frame fits it to the window: headless, 540 × 960
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  ExpectBounds(canvas->rectTransform(), 0, 0, 540, 960);
}

TEST_F(UiLayout, StretchedAndAnchoredRectanglesLandWhereTheirValuesSay) {
  RectTransform* panel = Add("panel", canvasObject);
  // The last two arguments are offsets from the lower-left and upper-right anchors. The panel runs
  // from 40, 100 to 1080 - 40 = 1040 and 1920 - 200 = 1720, which is 1000 × 1620.
  panel->SetStretch({0, 0}, {1, 1}, {40, 100}, {-40, -200});
  ExpectBounds(panel, 40, 100, 1000, 1620);

  RectTransform* title = Add("title", &panel->sceneObject());
  title->SetAnchorMin({0.5f, 1});
  title->SetAnchorMax({0.5f, 1});
  title->SetPivot({0.5f, 1});
  title->SetSizeDelta({600, 120});
  title->SetAnchoredPosition({0, -30});
  // The panel's top edge is at 1720 and its centre at x 540. The title hangs 30 below that edge,
  // and half of its width puts the left side at 240.
  ExpectBounds(title, 240, 1720 - 30 - 120, 600, 120);
  EXPECT_EQ(title->anchoredPosition(), glm::vec2(0, -30));
  // Offsets are measured from the anchor. With the pivot at the top centre, the lower edge is at
  // -30 - 120 = -150 and the sides are at 300 either way.
  EXPECT_EQ(title->offsetMin(), glm::vec2(-300, -150));
  EXPECT_EQ(title->offsetMax(), glm::vec2(300, -30));
}

TEST_F(UiLayout, ResizingAParentKeepsItsChildrenAtTheirAnchors) {
  RectTransform* panel = Add("panel", canvasObject);
  panel->SetSizeDelta({800, 800});
  RectTransform* top = Add("top", &panel->sceneObject());
  top->SetAnchorMin({0, 1});
  top->SetAnchorMax({1, 1});
  top->SetPivot({0.5f, 1});
  // Between stretched anchors the size delta is added to the parent's width, so -20 leaves 10 free
  // on each side: 600 - 20 = 580 after the resize.
  top->SetSizeDelta({-20, 100});
  top->SetAnchoredPosition({0, -10});
  RectTransform* inner = Add("inner", &top->sceneObject());
  // Fills "top" completely, which shows whether a change to the panel also reaches its
  // grandchildren.
  inner->SetStretch({0, 0}, {1, 1});

  panel->SetSizeDelta({600, 1000});
  EXPECT_EQ(top->anchoredPosition(), glm::vec2(0, -10));
  // The panel is centred in the 1080 × 1920 canvas: its top edge is at 960 + 500.
  ExpectBounds(top, 240 + 10, 1460 - 10 - 100, 580, 100);
  ExpectBounds(inner, 250, 1350, 580, 100);

  // A new pivot keeps the anchored position, so it is the rectangle that moves: the panel's
  // lower-left corner now sits on the canvas centre at 540, 960.
  panel->SetPivot({0, 0});
  EXPECT_EQ(panel->anchoredPosition(), glm::vec2(0, 0));
  ExpectBounds(top, 540 + 10, 960 + 1000 - 110, 580, 100);
}

TEST_F(UiLayout, LocalPositionIsTheTruthBehindTheAnchoredPosition) {
  RectTransform* label = Add("label", canvasObject);
  label->SetAnchorMin({0, 0});
  label->SetAnchorMax({0, 0});
  label->SetAnchoredPosition({100, 200});
  // A tween moves the Transform; the anchored position follows.
  label->transform().SetLocalPosition(label->transform().localPosition() + glm::vec3(0, 50, 0));
  // The 50 added to the local position shows up here without another call to SetAnchoredPosition.
  EXPECT_EQ(label->anchoredPosition(), glm::vec2(100, 250));
}

TEST_F(UiLayout, GridPlacesChildrenRowByRowAndFitsItsHeight) {
  RectTransform* content = Add("content", canvasObject);
  // The height starts at 0 and is filled in by fitHeight when the layout is applied.
  content->SetSizeDelta({1000, 0});
  auto* grid = content->sceneObject().AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {180, 200};
  grid->spacing = {20, 10};
  grid->columns = 5;
  grid->paddingTop = 30;
  grid->paddingBottom = 30;
  grid->fitHeight = true;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(Add("cell", &content->sceneObject()));
  // Called by hand because no frame runs here. Seven cells in five columns make two rows, so the
  // height is 480.
  grid->ApplyLayout();
  EXPECT_FLOAT_EQ(content->size().y, 30 + 200 + 10 + 200 + 30);
  engine::Rect c = content->WorldBounds();
  // Five cells of 180 and four gaps of 20 make 980, which leaves 10 on either side.
  c.x += 10;  // rows of 980 are centred in 1000
  ExpectBounds(cells[0], c.x, c.y + c.height - 30 - 200, 180, 200);
  ExpectBounds(cells[4], c.x + 4 * 200, c.y + c.height - 30 - 200, 180, 200);
  // Second cell of the second row. The row starts at the same left edge as the full one, and its
  // lower edge is 30 + 200 + 10 + 200 = 440 below the top.
  ExpectBounds(cells[6], c.x + 200, c.y + c.height - 30 - 410, 180, 200);
}

TEST_F(UiLayout, ReparentingKeepsTheLayoutBelowTheMovedRectangle) {
  // Built at the top level, as templates are: a stretched root has no size yet.
  auto* root = SceneObject::Create("root");
  auto* rootRect = root->AddComponent<RectTransform>();
  rootRect->SetStretch({0, 0}, {1, 1});
  RectTransform* header = Add("header", root);
  header->SetAnchorMin({0, 1});
  header->SetAnchorMax({1, 1});
  header->SetPivot({0.5f, 1});
  header->SetSizeDelta({0, 100});
  header->SetAnchoredPosition({0, -20});

  RectTransform* panel = Add("panel", canvasObject);
  panel->SetSizeDelta({600, 400});
  // Passing false lets the root's anchors and offsets decide its place under the panel, so it
  // takes the full 600 × 400. The header's anchored values, set while its parent had no size, must
  // come through unchanged.
  rootRect->SetParent(&panel->transform(), false);
  EXPECT_EQ(rootRect->size(), glm::vec2(600, 400));
  EXPECT_EQ(header->anchoredPosition(), glm::vec2(0, -20));
  // The panel's top edge is at 960 + 200 = 1160, and the header's lower edge is 20 + 100 below
  // that.
  ExpectBounds(header, 240, 960 + 200 - 20 - 100, 600, 100);
}

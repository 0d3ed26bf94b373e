// Text layout and the UI draw list: wrapping, alignment, the empty string, rounded images.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Font.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "engine/UiDrawList.h"

using engine::SceneObject;
using engine::Text;

namespace {

// Checks text layout and image drawing by reading back the quads in the UI draw list. The
// constructor builds a canvas with one 600 by 400 label at font size 50. Each test changes that
// label or adds an image, then calls DrawnBounds, which rebuilds the shared list and returns the
// box around its vertices. The list therefore shows the state at the last DrawnBounds call, so a
// test has to call it again after a change before looking at the list. Line counts and preferred
// sizes are asked of the label directly.
class UiText : public testsupport::EngineTest {
 protected:
  UiText() {
    canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* o = SceneObject::Create("label", &canvasObject->transform());
    o->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 400});
    label = o->AddComponent<Text>();
    label->SetFontSize(50);
  }
  // The box around every glyph quad drawn, in window pixels.
  engine::Rect DrawnBounds() {
    engine::EventSystem::Get().BuildDrawList(list);
    // Without this return an empty list would give the starting corners, a width of -1e9 - 1e9 =
    // -2e9, instead of a zero box.
    if (list.vertices().empty()) return {};
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (auto& v : list.vertices()) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  SceneObject* canvasObject;
  Text* label;
  engine::UiDrawList list;
};

}  // namespace

TEST_F(UiText, TheFontIsThere) { ASSERT_TRUE(engine::Font::Default().loaded()) << engine::Font::kPath; }

TEST_F(UiText, TheEmptyStringDrawsNothingAndMeasuresNothing) {
  label->SetText("");
  EXPECT_EQ(DrawnBounds().width, 0.0f);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(label->preferredHeight(), 0.0f);
  label->SetText("Hi");
  // Called only to rebuild the list; the box is not used.
  DrawnBounds();
  EXPECT_EQ(list.indices().size(), 12u);  // two glyph quads
}

TEST_F(UiText, LongTextWrapsAtSpacesInsideItsWidth) {
  label->SetText("Do you want to quit the game now?");
  float oneLine = engine::Font::Default().LineHeight(50);
  EXPECT_GT(label->preferredWidth(), 600.0f);
  EXPECT_EQ(label->lineCount(), 2);
  EXPECT_FLOAT_EQ(label->preferredHeight(), 2 * oneLine);
  engine::Rect drawn = DrawnBounds();
  EXPECT_LE(drawn.width, 600.0f);
  label->SetText("Do you want to quit the game now?\nYes");
  // The sentence still wraps to two lines and the newline adds "Yes" as a third.
  EXPECT_EQ(label->lineCount(), 3);
  // With wrapping off only the newline breaks the text, which leaves two lines.
  label->SetWrap(false);
  EXPECT_EQ(label->lineCount(), 2);
  // A single word longer than the width breaks between characters.
  label->SetWrap(true);
  label->SetText(std::string(40, 'W'));
  // How many W fit in 600 pixels depends on the font, so only a lower bound is checked.
  EXPECT_GE(label->lineCount(), 2);
}

TEST_F(UiText, AlignmentPlacesTheTextInsideItsRectangle) {
  label->SetText("OK");
  // The label is centred on the canvas: 240 … 840 across, 760 … 1160 up.
  label->SetAlignment(engine::TextAnchor::UpperLeft);
  engine::Rect r = DrawnBounds();
  EXPECT_NEAR(r.x, 240.0f, 8.0f);
  // y grows upwards, so y + height is the top edge; it has to lie within 60 pixels of the
  // rectangle's top at 1160.
  EXPECT_GT(r.y + r.height, 1100.0f);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  r = DrawnBounds();
  EXPECT_NEAR(r.x + r.width * 0.5f, 540.0f, 4.0f);
  // The box surrounds the glyph quads and not the whole line, so the vertical centre gets a wider
  // tolerance than the horizontal one.
  EXPECT_NEAR(r.y + r.height * 0.5f, 960.0f, 12.0f);
  label->SetAlignment(engine::TextAnchor::LowerRight);
  r = DrawnBounds();
  EXPECT_NEAR(r.x + r.width, 840.0f, 8.0f);
  EXPECT_LT(r.y, 800.0f);
}

TEST_F(UiText, TextFollowsTheCanvasScaleAndUsesOneAtlasPerPixelSize) {
  label->SetText("Hello");
  engine::Rect full = DrawnBounds();
  // The canvas centre of 540, 960 means a 1080 by 1920 screen, so this halves both sides and the
  // scale becomes 0.5.
  engine::EventSystem::Get().SetScreenSize({540, 960});
  engine::Rect half = DrawnBounds();
  EXPECT_NEAR(half.width, full.width * 0.5f, 2.0f);
  ASSERT_FALSE(list.commands().empty());
  EXPECT_EQ(list.commands()[0].texture.kind, engine::UiTexture::Kind::Font);
  // Font size 50 at scale 0.5 needs glyphs of 25 pixels.
  EXPECT_EQ(list.commands()[0].texture.font->pixelSize(), 25);
}

TEST_F(UiText, ImagesDrawAQuadOrARoundedPolygonAndTransparentOnesNothing) {
  // Empties the label so that the index counts below come from the image alone.
  label->SetText("");
  auto* o = SceneObject::Create("panel", &canvasObject->transform());
  o->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 300});
  auto* image = o->AddComponent<engine::Image>();
  DrawnBounds();
  // A plain image is one quad: two triangles of three indices.
  EXPECT_EQ(list.indices().size(), 6u);
  image->SetCornerRadius(40);
  engine::Rect r = DrawnBounds();
  EXPECT_GT(list.indices().size(), 6u);
  // Rounding cuts the corners inside the rectangle, so the outer box stays 400 by 300.
  EXPECT_NEAR(r.width, 400.0f, 1e-2f);
  EXPECT_NEAR(r.height, 300.0f, 1e-2f);
  image->SetAlpha(0);
  DrawnBounds();
  EXPECT_TRUE(list.empty());
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(engine::DecodeUtf8("a\xC3\xA9\xE2\x80\xA6"), std::u32string(U"a\u00E9\u2026"));
  // The lead byte announces a continuation byte that does not come, which gives one replacement
  // character.
  EXPECT_EQ(engine::DecodeUtf8("\xC3"), std::u32string(U"\uFFFD"));
  // 0xFF cannot occur in UTF-8, and decoding resumes at the next byte, so the b is kept. The
  // literal is split because b is a hex digit and would otherwise join the escape.
  EXPECT_EQ(engine::DecodeUtf8("\xFF" "b"), std::u32string(U"\uFFFDb"));
}

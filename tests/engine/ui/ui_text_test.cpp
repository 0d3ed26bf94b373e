// Text layout and the UI's quads: wrapping, best fit, alignment, the empty string, rounded images.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Texture2D.h"

using engine::SceneObject;
using engine::Text;

namespace {

// Puts one 600 × 400 label at size 50 in the middle of a canvas. Tests change the label, then call
// DrawnBounds, which also leaves the quads in batch for closer checks.
class UiText : public testsupport::EngineTest {
 protected:
  UiText() {
    canvasObject = SceneObject::Create("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    auto* o = SceneObject::Create("label", &canvasObject->transform());
    o->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 400});
    label = o->AddComponent<Text>();
    label->SetFontSize(50);
  }
  // The box around every quad, in reference pixels of the canvas (headless it is drawn at
  // half size into a 540 × 960 window).
  engine::Rect DrawnBounds() {
    // The batch is reused, so without this the quads of an earlier draw would be counted again.
    batch.Clear();
    engine::EventSystem::Get().BuildQuads(batch);
    if (batch.quads().empty()) return {};
    const glm::vec2 screen = engine::EventSystem::screenSize();
    // Starts inside out, so the first corner replaces both limits.
    glm::vec2 lo(1e9f), hi(-1e9f);
    // Takes the corners as they are and ignores each quad's clip, so content cut off by a mask
    // would still count in full.
    for (auto& q : batch.quads()) {
      for (glm::vec2 c : q.corners) {
        // Undoes the canvas scaling about the screen's centre. In a 540 × 960 window at scale 0.5,
        // a corner at 120, 380 becomes (120 - 270) / 0.5 + 540 = 240 across and (380 - 480) / 0.5
        // + 960 = 760 up, the label's lower-left corner.
        glm::vec2 p = (c - screen * 0.5f) / canvas->scaleFactor() + engine::Canvas::kReferenceResolution * 0.5f;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  SceneObject* canvasObject;
  engine::Canvas* canvas;
  Text* label;
  engine::QuadBatch batch;
};

}  // namespace

TEST_F(UiText, TheFontIsThere) { ASSERT_TRUE(engine::Font::Default().loaded()) << engine::Font::kPath; }

TEST_F(UiText, TheEmptyStringDrawsNothingAndMeasuresNothing) {
  label->SetText("");
  EXPECT_EQ(DrawnBounds().width, 0.0f);
  EXPECT_TRUE(batch.quads().empty());
  EXPECT_EQ(label->preferredHeight(), 0.0f);
  label->SetText("Hi");
  // Called for the batch it fills; its result is not needed. Each of the two letters gives one
  // quad.
  DrawnBounds();
  EXPECT_EQ(batch.quads().size(), 2u);
}

TEST_F(UiText, LongTextWrapsAtSpacesInsideItsWidth) {
  label->SetText("Do you want to quit the game now?");
  float oneLine = engine::Font::Default().LineHeight(50);
  // The preferred width is that of the unbroken line, so it exceeds the rectangle even though the
  // text is then wrapped to fit.
  EXPECT_GT(label->preferredWidth(), 600.0f);
  EXPECT_EQ(label->lineCount(), 2);
  EXPECT_FLOAT_EQ(label->preferredHeight(), 2 * oneLine);
  engine::Rect drawn = DrawnBounds();
  EXPECT_LE(drawn.width, 600.0f);
  label->SetText("Do you want to quit the game now?\nYes");
  EXPECT_EQ(label->lineCount(), 3);
  // Without wrapping the newline alone breaks the text, which leaves two lines of the three.
  label->SetWrap(false);
  EXPECT_EQ(label->lineCount(), 2);
  // A single word longer than the width breaks between characters.
  label->SetWrap(true);
  label->SetText(std::string(40, 'W'));
  EXPECT_GE(label->lineCount(), 2);
}

// The label is 600 × 400 at size 50 (about six lines tall). Under best fit, text that would
// overflow is drawn at the largest whole size that fits, inside its rectangle; one size up
// would overflow.
TEST_F(UiText, BestFitShrinksTextThatWouldOverflowToTheLargestWholeSizeThatFits) {
  struct Case {
    const char* name;
    std::string text;
    // Also decides what counts as overflow: wrapped text can overflow only in height, unwrapped
    // text in width too.
    bool wrap;
    bool shrinks;
  };
  const Case cases[] = {
      {"fits as it is", "Do you want to quit the game now?", true, false},
      {"too many lines", "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine", true, true},
      {"a long wrapped paragraph",
       "The connection to the server was lost while your progress was being saved. Please check "
       "your network and try again later, your coins are safe.",
       true, true},
      {"one long line, not wrapped", "Do you want to quit the game now and lose this run?", false, true},
  };
  label->SetBestFit(true);
  label->SetMinFontSize(10);
  // Width is tested for unwrapped text only, because the preferred width ignores wrapping and
  // would report an overflow for wrapped paragraphs that fit.
  auto overflows = [&] {
    return label->preferredHeight() > 400.0f + 1e-3f || (!label->wrap() && label->preferredWidth() > 600.0f + 1e-3f);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Size and best fit are set afresh, since a case that shrank leaves best fit off and the size
    // at one above the shown one.
    label->SetFontSize(50);
    label->SetBestFit(true);
    label->SetWrap(c.wrap);
    label->SetText(c.text);
    const float shown = label->shownFontSize();
    EXPECT_EQ(shown < 50.0f, c.shrinks) << shown;
    EXPECT_GE(shown, 10.0f);
    EXPECT_LE(label->preferredHeight(), 400.0f + 1e-3f);
    const engine::Rect drawn = DrawnBounds();
    // The label covers 240 to 840 across and 760 to 1160 up; glyph quads may stand out by 4.
    EXPECT_GE(drawn.x, 240.0f - 4.0f);
    EXPECT_LE(drawn.x + drawn.width, 840.0f + 4.0f);
    EXPECT_GE(drawn.y, 760.0f - 4.0f);
    EXPECT_LE(drawn.y + drawn.height, 1160.0f + 4.0f);
    // Text that fits stays at the full 50, so there is no larger size to try.
    if (!c.shrinks) continue;
    EXPECT_EQ(shown, std::floor(shown)) << "a whole size";
    // Best fit has to be off here, or it would shrink the larger size again and hide the overflow.
    // If 32 was shown, for instance, 33 is laid out as asked and must not fit.
    label->SetBestFit(false);
    label->SetFontSize(shown + 1);
    EXPECT_TRUE(overflows()) << "one size up would overflow, so " << shown << " is the largest that fits";
  }
}

TEST_F(UiText, BestFitStopsAtTheMinimumSizeAndGrowsBackWhenThereIsRoom) {
  label->SetBestFit(true);
  label->SetMinFontSize(30);
  label->SetText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16");
  EXPECT_EQ(label->shownFontSize(), 30.0f) << "no smaller than the minimum, even overflowing";
  EXPECT_GT(label->preferredHeight(), 400.0f);
  // Only the rectangle changes, not the text or its settings, so the new size shows that a resize
  // alone triggers a new fit.
  label->rectTransform()->SetSizeDelta({600, 2000});
  EXPECT_EQ(label->shownFontSize(), 50.0f) << "a taller rectangle lays it out again";
  label->rectTransform()->SetSizeDelta({600, 400});
  label->SetBestFit(false);
  EXPECT_EQ(label->shownFontSize(), 50.0f) << "without best fit it overflows at its size";
  EXPECT_GT(label->preferredHeight(), 400.0f);
}

TEST_F(UiText, AlignmentPlacesTheTextInsideItsRectangle) {
  label->SetText("OK");
  // The label is centred on the canvas: 240 … 840 across, 760 … 1160 up.
  label->SetAlignment(engine::TextAnchor::UpperLeft);
  // These bounds enclose the glyphs' quads, not the full line box, which is why the checks leave
  // some room, more of it vertically.
  engine::Rect r = DrawnBounds();
  EXPECT_NEAR(r.x, 240.0f, 8.0f);
  EXPECT_GT(r.y + r.height, 1100.0f);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  r = DrawnBounds();
  EXPECT_NEAR(r.x + r.width * 0.5f, 540.0f, 4.0f);
  EXPECT_NEAR(r.y + r.height * 0.5f, 960.0f, 12.0f);
  label->SetAlignment(engine::TextAnchor::LowerRight);
  r = DrawnBounds();
  EXPECT_NEAR(r.x + r.width, 840.0f, 8.0f);
  EXPECT_LT(r.y, 800.0f);
}

TEST_F(UiText, GlyphsComeFromAnAtlasBakedAtTheSizeTheyAreDrawn) {
  label->SetText("Hello");
  engine::Rect r = DrawnBounds();
  EXPECT_NEAR(r.width, label->preferredWidth(), 10.0f);  // less the outer side bearings
  ASSERT_FALSE(batch.quads().empty());
  const engine::Texture* texture = batch.quads()[0].texture;
  ASSERT_NE(texture, nullptr);
  // Fonts of 50 reference pixels on a canvas at scale 0.5 are baked at 25 pixels.
  const engine::FontAtlas& atlas = engine::Font::Default().Atlas(25);
  EXPECT_EQ(texture, atlas.texture());
  for (auto& q : batch.quads()) EXPECT_EQ(q.texture, texture);
  // One byte a pixel, white with the coverage as alpha.
  const auto* t2 = atlas.texture();
  EXPECT_EQ(t2->format(), engine::TextureFormat::Alpha8);
  // The data is exactly width × height bytes, so it holds one byte a pixel and nothing besides.
  EXPECT_EQ(t2->GetRawTextureData().size(), static_cast<size_t>(atlas.width() * atlas.height()));
  // A "T" drawn the right way up: where its quad's upper edge samples, the bar covers most of its
  // width; where the lower edge samples, only the stem.
  label->SetText("T");
  DrawnBounds();
  ASSERT_EQ(batch.quads().size(), 1u);
  const auto& q = batch.quads()[0];
  // Counts the pixels of one atlas row, between the quad's left and right edges, that are more
  // than about half covered, and checks on the way that each pixel's colour is white.
  auto covered = [&](int row) {
    int n = 0;
    for (int x = static_cast<int>(q.uv[0].x * atlas.width()); x < static_cast<int>(q.uv[2].x * atlas.width()); ++x) {
      glm::u8vec4 px = t2->GetPixel(x, row);
      EXPECT_EQ(glm::u8vec3(px), glm::u8vec3(255));
      n += px.a > 128;
    }
    return n;
  };
  const int glyphWidth = static_cast<int>(std::lround((q.uv[2].x - q.uv[0].x) * atlas.width()));
  // Both rows are one in from the quad's edge. If the upper edge is at row 40 and the lower at 20,
  // the quad holds rows 20 to 39, and 38 and 21 are read. A glyph sampled upside down would swap
  // the two counts and fail.
  const int bar = covered(static_cast<int>(std::ceil(q.uv[1].y * atlas.height())) - 2);
  const int stem = covered(static_cast<int>(std::floor(q.uv[0].y * atlas.height())) + 1);
  EXPECT_GT(bar, glyphWidth * 3 / 4);
  EXPECT_GT(stem, 0);
  EXPECT_LT(stem, glyphWidth / 3);
}

TEST_F(UiText, ImagesDrawAQuadARoundedPolygonOrTheirSpriteAndTransparentOnesNothing) {
  // Empties the label, so the quads counted below come from the panel alone.
  label->SetText("");
  auto* o = SceneObject::Create("panel", &canvasObject->transform());
  o->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 300});
  auto* image = o->AddComponent<engine::Image>();
  DrawnBounds();
  EXPECT_EQ(batch.quads().size(), 1u);
  image->SetCornerRadius(40);
  engine::Rect r = DrawnBounds();
  // The rounded shape takes several quads, but together they must still fill the full 400 × 300.
  EXPECT_GT(batch.quads().size(), 4u);
  EXPECT_NEAR(r.width, 400.0f, 1e-2f);
  EXPECT_NEAR(r.height, 300.0f, 1e-2f);
  auto texture = std::make_shared<engine::Texture2D>(64, 32);
  // The sprite is the left half of a 64 × 32 texture, so its upper-right corner samples at 32 / 64
  // = 0.5 across and 32 / 32 = 1 up. The corner radius is still 40 here, and the sprite ignores
  // it.
  image->SetSprite(engine::Sprite::Create(texture, {0, 0, 32, 32}));
  DrawnBounds();
  ASSERT_EQ(batch.quads().size(), 1u) << "a sprite is drawn square";
  EXPECT_EQ(batch.quads()[0].texture, texture.get());
  EXPECT_EQ(batch.quads()[0].uv[2], glm::vec2(0.5f, 1.0f));
  image->SetAlpha(0);
  DrawnBounds();
  EXPECT_TRUE(batch.quads().empty());
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  // Well-formed input first: a two-byte sequence and a three-byte one, each decoded to one
  // character.
  EXPECT_EQ(engine::DecodeUtf8("a\xC3\xA9\xE2\x80\xA6"), std::u32string(U"a\u00E9\u2026"));
  // A lead byte that promises a second byte, with the string ending before it.
  EXPECT_EQ(engine::DecodeUtf8("\xC3"), std::u32string(U"\uFFFD"));
  // 0xFF cannot occur in UTF-8. It is replaced by itself and the letter after it survives. The
  // literal is split because a hex escape takes every hex digit that follows, so the b would
  // become part of it.
  EXPECT_EQ(engine::DecodeUtf8("\xFF"
                               "b"),
            std::u32string(U"\uFFFDb"));
}

TEST_F(UiText, GraphicsOutsideTheirMaskAreNotDrawnAndTheRestIsClipped) {
  label->SetText("");
  auto* view = SceneObject::Create("view", &canvasObject->transform());
  view->AddComponent<engine::RectTransform>()->SetSizeDelta({400, 400});
  view->AddComponent<engine::RectMask>();
  // The view reaches 200 up and down from its centre. The item at 0 lies wholly inside, the one at
  // 1000 wholly outside and must give no quad at all.
  for (float y : {0.0f, 1000.0f}) {  // one inside the view, one far above it
    auto* o = SceneObject::Create("item", &view->transform());
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition({0, y});
    o->AddComponent<engine::Image>();
  }
  DrawnBounds();
  ASSERT_EQ(batch.quads().size(), 1u);
  // The view is centred on the 540 × 960 window at half scale: 200 × 200 pixels from 170, 380.
  EXPECT_EQ(batch.quads()[0].clip, glm::ivec4(170, 380, 200, 200));
}

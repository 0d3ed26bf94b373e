/*
 * Breaks a string into positioned glyphs and lines, then draws them as textured quads. The setters
 * here only mark the layout dirty; Layout redoes it when a query or Populate next needs it, and
 * keeps the result in mutable members. LayoutAt is one trial at one size and overwrites glyphs_
 * and lines_, so the last trial run is the one that counts. Glyph positions are relative to their
 * line's start, and Populate adds alignment and canvas scale, so neither needs a new layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Texture2D.h"

namespace engine {

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void Text::SetFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  dirty_ = true;
}

void Text::SetWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  dirty_ = true;
}

void Text::SetLineSpacing(float s) {
  if (s == lineSpacing_) return;
  lineSpacing_ = s;
  dirty_ = true;
}

void Text::SetBestFit(bool fit) {
  if (fit == bestFit_) return;
  bestFit_ = fit;
  dirty_ = true;
}

void Text::SetMinFontSize(float size) {
  if (size == minFontSize_) return;
  minFontSize_ = size;
  dirty_ = true;
}

float Text::shownFontSize() const {
  Layout();
  return laidSize_;
}

void Text::Layout() const {
  const RectTransform* rt = rectTransform();
  // The rectangle is read on each call because its size can change through an ancestor without any
  // setter of the label being called.
  const Rect r = rt ? rt->rect() : Rect{};
  const float width = r.width, height = r.height;
  if (!dirty_ && width == laidWidth_ && height == laidHeight_) return;
  dirty_ = false;
  laidWidth_ = width;
  laidHeight_ = height;
  laidSize_ = fontSize_;
  glyphs_.clear();
  lines_.clear();
  if (text_.empty()) return;
  const std::u32string cps = DecodeUtf8(text_);
  // The trial at fontSize runs first in any case, since it also fills the lines when best fit is
  // off.
  if (LayoutAt(cps, fontSize_, width, height) || !bestFit_ || width <= 0 || height <= 0) return;
  // The largest whole size that fits: fewer sizes mean fewer glyph atlases baked.
  const int smallest = std::max(1, static_cast<int>(std::ceil(minFontSize_)));
  // Binary search that relies on smaller sizes fitting wherever a larger one does. For fontSize 40
  // and minFontSize 10 the range is 10 to 39: it tries 24, and if that fits, 32. The value of best
  // stays at the smallest size when none fits.
  int lo = smallest, hi = static_cast<int>(std::ceil(fontSize_)) - 1;
  int best = smallest;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (LayoutAt(cps, static_cast<float>(mid), width, height)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // The cap matters when minFontSize is above fontSize: with 50 and 40 the loop never runs, best
  // is 50, and the text stays at 40.
  laidSize_ = std::min(fontSize_, static_cast<float>(best));
  // The search may have ended on a size that failed, so the chosen one is laid out again.
  LayoutAt(cps, laidSize_, width, height);
}

bool Text::LayoutAt(const std::u32string& cps, float size, float width, float height) const {
  glyphs_.clear();
  lines_.clear();
  const Font& font = Font::Default();
  const bool wrapping = wrap_ && width > 0;

  size_t lineBegin = 0;
  size_t lastSpace = std::numeric_limits<size_t>::max();
  float pen = 0;
  char32_t prev = 0;
  // Captures lineBegin by reference, so it must be called before lineBegin moves on. Lines are
  // half-open ranges of glyph indices; a newline gets no glyph, and widths are filled in at the
  // end.
  auto endLine = [&](size_t end) { lines_.push_back({lineBegin, end, 0}); };
  for (char32_t cp : cps) {
    if (cp == U'\r') continue;
    if (cp == U'\n') {
      endLine(glyphs_.size());
      lineBegin = glyphs_.size();
      pen = 0;
      prev = 0;
      lastSpace = std::numeric_limits<size_t>::max();
      continue;
    }
    float kern = prev ? font.Kerning(prev, cp, size) : 0;
    float advance = font.Advance(cp, size);
    // Spaces never trigger a break, so they may hang past the edge. A line's first glyph is placed
    // even if it is too wide, so no empty line is made for it. The 0.01 absorbs rounding.
    if (wrapping && cp != U' ' && glyphs_.size() > lineBegin && pen + kern + advance > width + 0.01f) {
      if (lastSpace != std::numeric_limits<size_t>::max()) {
        // The line ends before its last space; the word after it opens the next line.
        endLine(lastSpace);
        lineBegin = lastSpace + 1;
        // Moves the carried word to the line's start. With width 100 and advances of 20, "aaa bbb"
        // overflows at the second b: the first b sits at 80, so shift is 80, it moves to 0 and pen
        // drops from 100 to 20. If the space was the last glyph, nothing is carried and pen
        // becomes 0.
        float shift = lineBegin < glyphs_.size() ? glyphs_[lineBegin].x : pen;
        for (size_t i = lineBegin; i < glyphs_.size(); ++i) glyphs_[i].x -= shift;
        pen -= shift;
      } else {
        endLine(glyphs_.size());
        lineBegin = glyphs_.size();
        pen = 0;
        kern = 0;
      }
      lastSpace = std::numeric_limits<size_t>::max();
      // A character that opens a line has no neighbour to kern against.
      if (glyphs_.size() == lineBegin) kern = 0;
    }
    glyphs_.push_back({cp, pen + kern});
    pen += kern + advance;
    if (cp == U' ') lastSpace = glyphs_.size() - 1;
    prev = cp;
  }
  // Runs even when nothing follows the last newline, so "a\n" counts as two lines.
  endLine(glyphs_.size());
  // A line's width ends with its last visible character, so trailing spaces do not shift
  // centred or right-aligned lines.
  for (Line& line : lines_) {
    line.width = 0;
    for (size_t i = line.end; i > line.begin; --i) {
      const Glyph& g = glyphs_[i - 1];
      if (g.codepoint != U' ') {
        line.width = g.x + font.Advance(g.codepoint, size);
        break;
      }
    }
  }
  const float slack = 0.01f;
  if (static_cast<float>(lines_.size()) * font.LineHeight(size) * lineSpacing_ > height + slack) return false;
  for (const Line& line : lines_) {
    if (line.width > width + slack) return false;
  }
  return true;
}

int Text::lineCount() const {
  Layout();
  return static_cast<int>(lines_.size());
}

float Text::preferredHeight() const {
  // lineCount runs the layout, which must happen before laidSize_ is read below.
  const int lines = lineCount();
  return static_cast<float>(lines) * Font::Default().LineHeight(laidSize_) * lineSpacing_;
}

float Text::preferredWidth() const {
  if (text_.empty()) return 0;
  const Font& font = Font::Default();
  float best = 0, pen = 0;
  char32_t prev = 0;
  for (char32_t cp : DecodeUtf8(text_)) {
    if (cp == U'\n') {
      best = std::max(best, pen);
      pen = 0;
      prev = 0;
      continue;
    }
    pen += (prev ? font.Kerning(prev, cp, fontSize_) : 0) + font.Advance(cp, fontSize_);
    prev = cp;
  }
  return std::max(best, pen);
}

void Text::Populate(QuadBatch& batch, const glm::mat4& m, float canvasScale) const {
  const RectTransform* rt = rectTransform();
  if (text_.empty() || !rt || color().a <= 0.0f) return;
  Font& font = Font::Default();
  if (!font.loaded()) return;
  Rect r = rt->rect();
  Layout();
  if (lines_.empty()) return;
  const float size = laidSize_;

  const float lineHeight = font.LineHeight(size) * lineSpacing_;
  const float total = lineHeight * static_cast<float>(lines_.size());
  // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, giving column 2
  // and row 1.
  const int a = static_cast<int>(alignment_);
  const int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
  // For the middle row, a rectangle from -50 to 50 with 40 units of text gives top = -50 + 70 =
  // 20, so the block spans 20 to -20.
  float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + total) * 0.5f : r.y + total;
  float baseline = top - font.Ascent(size);

  // The atlas is chosen in window pixels while layout stays in local units. Size 20 at canvas
  // scale 1.5 asks for 30 pixels, and with a 30-pixel atlas k is 20 / 30.
  const FontAtlas& atlas = font.Atlas(static_cast<int>(std::lround(size * canvasScale)));
  const Texture2D* texture = atlas.texture();
  if (!texture) return;
  const float k = size / static_cast<float>(atlas.pixelSize());  // local units per atlas pixel
  const float iw = 1.0f / static_cast<float>(atlas.width()), ih = 1.0f / static_cast<float>(atlas.height());
  auto toWorld = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0, 1)); };

  for (const Line& line : lines_) {
    float x0 = column == 0 ? r.x : column == 1 ? r.x + (r.width - line.width) * 0.5f : r.x + r.width - line.width;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Glyph& g = glyphs_[i];
      if (g.codepoint == U' ') continue;
      const FontAtlas::Glyph* ag = atlas.Find(g.codepoint);
      // Skipping a glyph leaves no shift behind, because the positions of the others are already
      // fixed.
      if (!ag || ag->x1 <= ag->x0) continue;
      float left = x0 + g.x + ag->xoff * k, right = x0 + g.x + ag->xoff2 * k;
      // Atlas offsets grow downwards from the baseline while local y grows upwards, hence the
      // subtraction.
      float upper = baseline - ag->yoff * k, lower = baseline - ag->yoff2 * k;
      const glm::vec2 c[4] = {toWorld(left, lower), toWorld(left, upper), toWorld(right, upper), toWorld(right, lower)};
      // The texture's rows run bottom up, the bitmap's top down.
      batch.AddQuad(c, color(), texture, {ag->x0 * iw, 1.0f - ag->y1 * ih, ag->x1 * iw, 1.0f - ag->y0 * ih});
    }
    baseline -= lineHeight;
  }
}

}  // namespace engine

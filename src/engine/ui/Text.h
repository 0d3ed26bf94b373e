// A UI label: a string in DejaVu Sans with a size, a colour and an alignment in its rectangle.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Lines break at '\n' and, when wrapping, at spaces (a word longer than the rectangle breaks
// between characters); lines may run past the bottom of the rectangle unless best fit is on:
// then text that would overflow at fontSize is laid out at the largest whole size, down to
// minFontSize, at which it fits (at minFontSize it may still overflow). The empty string draws
// nothing. Layout is redone lazily, only when the text, a size or the rectangle changed. Sizes
// are em sizes in reference pixels.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  bool bestFit() const { return bestFit_; }
  void SetBestFit(bool fit);
  float minFontSize() const { return minFontSize_; }
  void SetMinFontSize(float size);
  // The size the text is laid out and drawn at: fontSize, or less where best fit shrank it.
  float shownFontSize() const;

  // Height of every line at the current rectangle and shown size, and the width of the longest
  // line unwrapped at fontSize.
  float preferredHeight() const;
  float preferredWidth() const;
  int lineCount() const;

  void Populate(QuadBatch& batch, const glm::mat4& localToWorld, float canvasScale) const override;

 private:
  struct Glyph {
    char32_t codepoint;
    float x;  // pen position from the start of its line
  };
  struct Line {
    size_t begin, end;
    float width;
  };
  void Layout() const;
  // Lays the text out at `size`; true when it fits width × height.
  bool LayoutAt(const std::u32string& cps, float size, float width, float height) const;

  std::string text_;
  float fontSize_ = 40.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  float lineSpacing_ = 1.0f;
  bool bestFit_ = false;
  float minFontSize_ = 10.0f;

  mutable bool dirty_ = true;
  mutable float laidWidth_ = -1.0f;
  mutable float laidHeight_ = -1.0f;
  mutable float laidSize_ = 40.0f;
  mutable std::vector<Glyph> glyphs_;
  mutable std::vector<Line> lines_;
};

}  // namespace engine

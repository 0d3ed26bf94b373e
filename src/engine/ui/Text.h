// A UI label: a string in DejaVu Sans with a size, a colour and an alignment in its rectangle.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Lines break at '\n' and, when wrapping, at spaces (a word longer than the rectangle breaks
// between characters); lines may run past the bottom of the rectangle. The empty string draws
// nothing. Layout is redone lazily, only when the text, size or width changed. Sizes are em
// sizes in reference pixels.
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
  void SetLineSpacing(float s) { lineSpacing_ = s; }

  // Height of every line at the current width, and the width of the longest line unwrapped.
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
  void Layout(float width) const;

  std::string text_;
  float fontSize_ = 40.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  float lineSpacing_ = 1.0f;

  mutable bool dirty_ = true;
  mutable float laidWidth_ = -1.0f;
  mutable std::vector<Glyph> glyphs_;
  mutable std::vector<Line> lines_;
};

}  // namespace engine

// The UI font: DejaVu Sans metrics for layout and baked glyph atlases for drawing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

// One baked size of the font: a coverage texture and where each glyph sits in it. Holds
// printable ASCII, Latin-1 and common punctuation; other characters draw as '?'.
class FontAtlas {
 public:
  struct Glyph {
    uint16_t x0, y0, x1, y1;         // in the atlas, pixels, y down from its top row
    float xoff, yoff, xoff2, yoff2;  // quad relative to the pen on the baseline, pixels, y down
  };

  int pixelSize() const { return pixelSize_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The glyph for a character, '?' for one not baked, nullptr only if even that is missing.
  const Glyph* Find(char32_t codepoint) const;
  // The coverage as an Alpha8 texture (white, rows bottom up as textures run), the atlas's only
  // copy of it; nullptr when nothing was baked.
  const Texture2D* texture() const { return texture_.get(); }

  FontAtlas();
  ~FontAtlas();

 private:
  friend class Font;
  int pixelSize_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unique_ptr<Texture2D> texture_;
};

// Process-wide and main-thread only. Loaded on first use from the system's DejaVu Sans; when
// the file is missing the failure is logged once and every text measures and draws as empty.
// Sizes are em sizes in the caller's units; metrics come back in the same units.
class Font {
 public:
  static Font& Default();
  ~Font();

  bool loaded() const { return loaded_; }
  float Ascent(float size) const { return ascent_ * Scale(size); }
  float Descent(float size) const { return descent_ * Scale(size); }  // negative: below the baseline
  float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * Scale(size); }
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t a, char32_t b, float size) const;
  // The atlas baked at this em size in pixels (clamped to 4 … 256), made on first request.
  const FontAtlas& Atlas(int pixelSize);

  static constexpr const char* kPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

 private:
  Font();
  float Scale(float size) const { return size * emScale_; }
  char32_t Supported(char32_t codepoint) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool loaded_ = false;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  float emScale_ = 0;                                     // em size 1 per font unit
  mutable std::unordered_map<char32_t, float> advances_;  // font units
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace engine

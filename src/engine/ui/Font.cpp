/*
 * Loads one TrueType file through stb_truetype, answers layout metrics from it and bakes glyph
 * bitmaps for drawing. Metrics are kept in font units and scaled per call, while an atlas is baked
 * once for each pixel size and kept. Measuring and drawing share one character set: Supported
 * swaps anything outside it for '?' before a metric is looked up, and FontAtlas::Find falls back
 * to the same glyph. If loading fails, loaded_ stays false, metrics are zero and atlases come back
 * empty. DecodeUtf8 stands apart and turns byte strings into the code points these methods take.
 */
#include "engine/ui/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// What the atlases hold besides ASCII and Latin-1: dashes, quotes, bullet, ellipsis, euro.
constexpr char32_t kExtra[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC};

// Must accept the same ranges that Font::Atlas packs. A character accepted here but not packed
// would be measured at its own width and drawn as '?'.
bool IsBaked(char32_t c) {
  if ((c >= 32 && c <= 126) || (c >= 160 && c <= 255)) return true;
  return std::find(std::begin(kExtra), std::end(kExtra), c) != std::end(kExtra);
}

}  // namespace

// stbtt_fontinfo points into the font bytes rather than copying them, so data must stay alive and
// unresized once info is initialised.
struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

Font& Font::Default() {
  static Font font;
  return font;
}

Font::Font() : impl_(std::make_unique<Impl>()) {
  // Read at its exact size: grown a byte at a time the buffer would hold a third more, for good.
  std::ifstream in(kPath, std::ios::binary | std::ios::ate);
  // The stream was opened at its end, so the position is the file's size. A file that did not open
  // counts as 0.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  if (size > 0) {
    impl_->data.resize(static_cast<size_t>(size));
    in.seekg(0);
    // A short read empties the buffer, so it ends in the same error branch as a missing file.
    if (!in.read(reinterpret_cast<char*>(impl_->data.data()), size)) impl_->data.clear();
  }
  if (impl_->data.empty() ||
      !stbtt_InitFont(&impl_->info, impl_->data.data(), stbtt_GetFontOffsetForIndex(impl_->data.data(), 0))) {
    Log::Error(std::string("UI font could not be loaded: ") + kPath);
    return;
  }
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&impl_->info, &a, &d, &g);
  ascent_ = static_cast<float>(a);
  descent_ = static_cast<float>(d);
  lineGap_ = static_cast<float>(g);
  // Scales by the em, as the atlases do, so that measured advances match the baked glyphs.
  emScale_ = stbtt_ScaleForMappingEmToPixels(&impl_->info, 1.0f);
  loaded_ = true;
}

// Defined here, where Impl is complete, as unique_ptr needs to delete it.
Font::~Font() = default;

char32_t Font::Supported(char32_t c) const { return IsBaked(c) ? c : U'?'; }

// The cache holds unscaled font units, so one entry serves every size, and all unsupported
// characters share the entry of '?'.
float Font::Advance(char32_t codepoint, float size) const {
  if (!loaded_) return 0;
  char32_t c = Supported(codepoint);
  auto it = advances_.find(c);
  if (it == advances_.end()) {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &adv, &lsb);
    it = advances_.emplace(c, static_cast<float>(adv)).first;
  }
  return it->second * Scale(size);
}

float Font::Kerning(char32_t a, char32_t b, float size) const {
  if (!loaded_) return 0;
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(Supported(a)),
                                                          static_cast<int>(Supported(b)))) *
         Scale(size);
}

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it == glyphs_.end()) it = glyphs_.find(U'?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

// Bakes on a miss and stores the result even when it is empty, so a failed size is neither packed
// nor logged again. The map owns each atlas by pointer, so returned references survive later
// insertions.
const FontAtlas& Font::Atlas(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  auto found = atlases_.find(pixelSize);
  if (found != atlases_.end()) return *found->second;
  auto atlas = std::make_unique<FontAtlas>();
  atlas->pixelSize_ = pixelSize;
  if (loaded_) {
    std::vector<int> codepoints;
    for (int c = 32; c <= 126; ++c) codepoints.push_back(c);
    for (int c = 160; c <= 255; ++c) codepoints.push_back(c);
    for (char32_t c : kExtra) codepoints.push_back(static_cast<int>(c));
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes stb read the size as an em size; a plain positive number would mean
    // the height from ascent to descent.
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();
    // Grow the bitmap, wider then taller, until every glyph fits; 1 px padding keeps linear
    // filtering clean. Halving the area between squares spares most sizes a bitmap twice too big.
    std::vector<uint8_t> bitmap;
    // Tries 256x256, 512x256, 512x512, 1024x512 and so on up to 4096x4096. Filling glyphs_ is what
    // ends both loops, which also leaves bitmap holding the successful attempt.
    for (int height = 256; height <= 4096 && atlas->glyphs_.empty(); height *= 2) {
      for (int width = height; width <= height * 2 && width <= 4096 && atlas->glyphs_.empty(); width *= 2) {
        bitmap.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, bitmap.data(), width, height, 0, 1, nullptr)) break;
        const int ok = stbtt_PackFontRanges(&pc, impl_->data.data(), 0, &range, 1);
        stbtt_PackEnd(&pc);
        // Zero means at least one glyph did not fit; the next size starts again from a cleared
        // bitmap.
        if (!ok) continue;
        atlas->width_ = width;
        atlas->height_ = height;
        for (size_t i = 0; i < codepoints.size(); ++i) {
          const stbtt_packedchar& p = packed[i];
          atlas->glyphs_[static_cast<char32_t>(codepoints[i])] = {p.x0,   p.y0,   p.x1,    p.y1,
                                                                  p.xoff, p.yoff, p.xoff2, p.yoff2};
        }
      }
    }
    if (!atlas->glyphs_.empty()) {
      // The bitmap's rows run top down, a texture's bottom up: turned over in place, then handed over.
      const auto w = static_cast<size_t>(atlas->width_);
      // Swaps row 0 with the last, row 1 with the one before it, and stops at the middle. Glyph
      // rectangles are not changed and still count y from the top row.
      for (size_t top = 0, bottom = static_cast<size_t>(atlas->height_) - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(bitmap.begin() + static_cast<ptrdiff_t>(top * w),
                         bitmap.begin() + static_cast<ptrdiff_t>((top + 1) * w),
                         bitmap.begin() + static_cast<ptrdiff_t>(bottom * w));
      }
      atlas->texture_ = std::make_unique<Texture2D>(atlas->width_, atlas->height_, TextureFormat::Alpha8);
      atlas->texture_->LoadRawTextureData(std::move(bitmap));
      atlas->texture_->Apply();
    }
    if (atlas->glyphs_.empty()) Log::Error("UI font atlas could not be packed at size " + std::to_string(pixelSize));
  }
  return *atlases_.emplace(pixelSize, std::move(atlas)).first->second;
}

// Each step consumes at least one byte and yields one character, so the reserved length is always
// enough.
std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    // The lead byte gives the number of continuation bytes and the top bits of the character. A
    // stray continuation byte matches no case, leaves extra at 0 and is rejected below.
    size_t extra = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0) {
      extra = 1;
      c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      c = b & 0x07;
    }
    bool ok = extra > 0 && i + extra < n;
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    for (size_t k = 1; ok && k <= extra; ++k) {
      auto cb = static_cast<unsigned char>(text[i + k]);
      ok = (cb & 0xC0) == 0x80;
      c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips only the lead byte, so a valid character after a broken sequence survives: E2 41
      // decodes to U+FFFD and 'A'.
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

}  // namespace engine

// Textures, PNG encoding and sprites.
#include <gtest/gtest.h>

#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "EngineFixture.h"
#include "engine/platform/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

using engine::Sprite;
using engine::Texture2D;

// SetPixel counts rows from the bottom while a PNG stores its top row first, so the encoder has to
// turn the rows over. The picture is read back with stb_image rather than Png::Decode, as a flip
// missing from both our encoder and our decoder would cancel out unnoticed.
TEST(Textures, APngHoldsThePictureTopRowFirst) {
  Texture2D t(3, 2);
  for (int x = 0; x < 3; ++x) {
    t.SetPixel(x, 0, {0, 0, 255, 255});  // bottom row blue
    t.SetPixel(x, 1, {255, 0, 0, 128});  // top row red, half transparent
  }
  auto png = t.EncodeToPNG();
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(glm::u8vec4(data[0], data[1], data[2], data[3]), glm::u8vec4(255, 0, 0, 128));
  // One row is 3 pixels of 4 bytes, so the second row starts 12 bytes in.
  const unsigned char* bottom = data + 3 * 4;
  EXPECT_EQ(glm::u8vec4(bottom[0], bottom[1], bottom[2], bottom[3]), glm::u8vec4(0, 0, 255, 255));
  stbi_image_free(data);
}

TEST(Textures, DecodingGivesBackWhatWasEncodedBottomRowFirstAndRefusesWhatIsNoPng) {
  // Six different pixels, so a swapped row, column or channel shows. {9, 9, 9, 0} must keep its
  // colour although its alpha is zero.
  const std::vector<glm::u8vec4> picture = {{0, 0, 255, 255}, {1, 2, 3, 4}, {5, 6, 7, 8},  // bottom row
                                            {255, 0, 0, 128}, {9, 9, 9, 0}, {0, 255, 0, 255}};
  std::vector<glm::u8vec4> back;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::Png::Decode(engine::Png::Encode(3, 2, picture.data()), w, h, back));
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(back, picture);

  // Half the file still has its PNG signature, so checking the opening bytes alone would not
  // refuse it.
  std::vector<uint8_t> cut = engine::Png::Encode(3, 2, picture.data());
  cut.resize(cut.size() / 2);
  for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>{}, std::vector<uint8_t>{'n', 'o', 'p', 'e'}, cut}) {
    EXPECT_FALSE(engine::Png::Decode(bad, w, h, back)) << bad.size();
  }
  EXPECT_FALSE(engine::Png::Read("/nonexistent-folder/x.png", w, h, back));
}

TEST(Textures, WritingToAMissingFolderFailsAndIsLogged) {
  testsupport::LogRecorder log;
  glm::u8vec4 pixel(1, 2, 3, 4);
  EXPECT_FALSE(engine::Png::Write("/nonexistent-folder/x.png", 1, 1, &pixel));
  EXPECT_TRUE(log.Contains("Png: cannot write"));
}

TEST(Textures, PixelsOutsideAreClampedOnReadAndIgnoredOnWrite) {
  Texture2D t(2, 2);
  t.SetPixel(1, 1, {1, 2, 3, 4});
  // Clamping this write would land it on (1, 1). The read of (7, 7) does clamp to (1, 1), so
  // finding 1, 2, 3, 4 there proves both rules at once.
  t.SetPixel(5, 5, {9, 9, 9, 9});
  EXPECT_EQ(t.GetPixel(7, 7), glm::u8vec4(1, 2, 3, 4));
  EXPECT_THROW(t.SetPixels32(std::vector<glm::u8vec4>(3)), std::invalid_argument);
  EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
}

TEST(Textures, AnAlphaOnlyTextureKeepsOneByteAPixelAndReadsAsWhiteWithThatAlpha) {
  Texture2D t(3, 2, engine::TextureFormat::Alpha8);
  EXPECT_EQ(t.GetRawTextureData().size(), 6u);
  t.SetPixel(1, 1, {10, 20, 30, 40});
  EXPECT_EQ(t.GetPixel(1, 1), glm::u8vec4(255, 255, 255, 40));
  // Pixel (1, 1) is byte 1 * 3 + 1 = 4, rows running from the bottom.
  EXPECT_EQ(t.GetRawTextureData()[4], 40);
  t.SetPixels32(std::vector<glm::u8vec4>(6, glm::u8vec4(1, 2, 3, 200)));
  for (glm::u8vec4 p : t.GetPixels32()) EXPECT_EQ(p, glm::u8vec4(255, 255, 255, 200));
  // Raw bytes are taken whole, bottom row first, only at the format's size.
  t.LoadRawTextureData({0, 1, 2, 3, 4, 5});
  EXPECT_EQ(t.GetPixel(2, 1).a, 5);
  // 24 bytes is what 3 by 2 takes at four bytes a pixel; the RGBA texture below refuses the 6
  // bytes of Alpha8 in turn.
  EXPECT_THROW(t.LoadRawTextureData(std::vector<uint8_t>(24)), std::invalid_argument);
  Texture2D rgba(3, 2);
  EXPECT_EQ(rgba.GetRawTextureData().size(), 24u);
  EXPECT_THROW(rgba.LoadRawTextureData(std::vector<uint8_t>(6)), std::invalid_argument);

  auto png = t.EncodeToPNG();
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  // The PNG's top left is texture pixel (0, 1), raw byte 1 * 3 + 0, which holds 3.
  EXPECT_EQ(glm::u8vec4(data[0], data[1], data[2], data[3]), glm::u8vec4(255, 255, 255, 3));  // top left
  stbi_image_free(data);
}

TEST(Sprites, KeepTheirRectangleAndPivotAndRefuseRectanglesOutsideTheTexture) {
  auto t = std::make_shared<Texture2D>(256, 128);
  auto s = Sprite::Create(t, {0, 0, 256, 128}, {0.5f, 0.5f});
  EXPECT_EQ(s->rect(), glm::vec4(0, 0, 256, 128));
  EXPECT_EQ(s->pivotPixels(), glm::vec2(128, 64));
  EXPECT_EQ(s->uvRect(), glm::vec4(0, 0, 1, 1));
  // uvRect holds two corners, not a corner and a size: 128/256 and 64/128, then (128 + 64)/256 and
  // (64 + 32)/128.
  EXPECT_EQ(Sprite::Create(t, {128, 64, 64, 32})->uvRect(), glm::vec4(0.5f, 0.5f, 0.75f, 0.75f));
  // 200 + 100 ends at 300, past the width of 256.
  EXPECT_THROW(Sprite::Create(t, {200, 0, 100, 10}), std::out_of_range);
  EXPECT_THROW(Sprite::Create(nullptr, {0, 0, 1, 1}), std::invalid_argument);
}

// Reading WAV and MP3 headers: the shapes accepted, their exact lengths, and what is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AudioBytes.h"
#include "engine/audio/AudioFormat.h"

using audiotest::WavShape;
using engine::AudioEncoding;
using engine::AudioFormat;

namespace {

std::optional<AudioFormat> Probe(const std::vector<uint8_t>& bytes) {
  std::string error;
  auto f = AudioFormat::Probe(bytes, error);
  EXPECT_EQ(f.has_value(), error.empty()) << error;
  return f;
}

struct WavCase {
  const char* name;
  WavShape shape;
};

}  // namespace

TEST(AudioFormat, ReadsEveryWavShapeWeDecode) {
  const WavCase cases[] = {
      {"mono 16-bit", {.rate = 44100, .frames = 22050}},
      {"stereo 8-bit", {.rate = 22050, .channels = 2, .bits = 8, .frames = 1000}},
      {"24-bit", {.rate = 48000, .bits = 24, .frames = 4800}},
      {"float", {.rate = 44100, .bits = 32, .formatTag = 3, .frames = 441}},
      {"extensible", {.rate = 32000, .channels = 2, .formatTag = 0xFFFE, .frames = 3200}},
      {"odd chunk first", {.rate = 8000, .frames = 800, .oddChunkFirst = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = Probe(audiotest::Wav(c.shape));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->encoding, AudioEncoding::Wav);
    EXPECT_EQ(f->sampleRate, c.shape.rate);
    EXPECT_EQ(f->channels, c.shape.channels);
    EXPECT_EQ(f->frames, c.shape.frames);
    EXPECT_DOUBLE_EQ(f->length(), static_cast<double>(c.shape.frames) / c.shape.rate);
  }
}

TEST(AudioFormat, TruncatedWavCountsOnlyTheSamplesPresent) {
  auto bytes = audiotest::Wav(WavShape{.rate = 8000, .frames = 1000});
  bytes.resize(bytes.size() - 501);  // half a sample dangles at the end
  auto f = Probe(bytes);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->frames, 1000 - 251);
}

TEST(AudioFormat, RefusesWhatIsNotASoundWeCanPlay) {
  auto adpcm = audiotest::Wav(WavShape{.formatTag = 2});
  auto badAlign = audiotest::Wav(WavShape{});
  badAlign[32] = 3;  // block align no longer channels × bytes per sample
  auto noData = audiotest::Wav(WavShape{});
  noData.resize(44 - 8);
  auto loneSync = audiotest::Mp3Frames(1);
  loneSync.insert(loneSync.end(), 600, 0x55);  // a header followed by no second header
  const std::string html = "<html><body>Not found</body></html>";
  const std::vector<uint8_t> page(html.begin(), html.end());

  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"empty", {}},         {"web page", page},           {"ADPCM WAV", adpcm},
      {"bad WAV", badAlign}, {"WAV without data", noData}, {"chance MPEG sync", loneSync},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(AudioFormat::Probe(bytes, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(AudioFormat, CountsMp3FramesBehindAnId3Tag) {
  for (bool id3 : {false, true}) {
    SCOPED_TRACE(id3 ? "with ID3" : "bare");
    auto f = Probe(audiotest::Mp3Frames(50, id3));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->encoding, AudioEncoding::Mp3);
    EXPECT_EQ(f->sampleRate, 44100);
    EXPECT_EQ(f->channels, 2);
    EXPECT_EQ(f->frames, 50 * 1152);
  }
}

// The packaged music is a loop of exactly 36 bars of four beats at 126 a minute; its length must
// survive the encoder's delay and padding, or the game would time it wrongly.
TEST(AudioFormat, PackagedMusicIsExactlyItsLoopLength) {
  const char* assets = std::getenv("CURVEWAY_ASSETS_DIR");
  ASSERT_NE(assets, nullptr) << "run through ctest, which points CURVEWAY_ASSETS_DIR at the build's assets";
  auto f = Probe(audiotest::ReadFile(std::string(assets) + "/Music/music.mp3"));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->encoding, AudioEncoding::Mp3);
  EXPECT_EQ(f->sampleRate, 44100);
  EXPECT_EQ(f->channels, 2);
  EXPECT_EQ(f->frames, 36 * 4 * (44100 * 60 / 126));
}

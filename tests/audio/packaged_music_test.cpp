// The packaged music as a player hears it: decoded by the mixer the game plays it with, it lasts
// long enough for a run, and its end runs into its start with neither a gap nor a click.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AudioFiles.h"

namespace {

constexpr int kRate = 44100;
constexpr size_t kChannels = 2;

// One channel of the decoded music, as floats in -1 … 1.
using Samples = std::vector<float>;

class PackagedMusic : public testing::Test {
 protected:
  // Decoding a minute of music takes a moment: once for all the cases.
  static void SetUpTestSuite() {
    const char* assets = std::getenv("CURVEWAY_ASSETS_DIR");
    if (!assets) return;
    if (SDL_Init(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, static_cast<int>(kChannels), 1024) != 0) return;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (rate != kRate || format != AUDIO_S16SYS || channels != static_cast<int>(kChannels)) return;

    const auto bytes = audiotest::ReadFile(std::string(assets) + "/Music/music.mp3");
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) return;
    const size_t values = chunk->alen / sizeof(int16_t);
    std::vector<int16_t> pcm(values);
    std::memcpy(pcm.data(), chunk->abuf, values * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    channels_.assign(kChannels, Samples(values / kChannels));
    for (size_t i = 0; i < values; ++i) channels_[i % kChannels][i / kChannels] = pcm[i] / 32768.0f;
  }

  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    channels_.clear();
  }

  void SetUp() override {
    ASSERT_NE(std::getenv("CURVEWAY_ASSETS_DIR"), nullptr)
        << "run through ctest, which points CURVEWAY_ASSETS_DIR at the build's assets";
    ASSERT_EQ(channels_.size(), kChannels) << "Music/music.mp3 did not decode: " << Mix_GetError();
    ASSERT_FALSE(channels_[0].empty());
  }

  static double Seconds(size_t frames) { return static_cast<double>(frames) / kRate; }
  static size_t Frames(double seconds) { return static_cast<size_t>(seconds * kRate); }

  // The music as it repeats: index i wraps around the end, either way.
  static float At(const Samples& s, long i) {
    const long n = static_cast<long>(s.size());
    return s[static_cast<size_t>(((i % n) + n) % n)];
  }

  static double Rms(const Samples& s, long from, size_t frames) {
    double sum = 0;
    for (long i = from; i < from + static_cast<long>(frames); ++i) sum += static_cast<double>(At(s, i)) * At(s, i);
    return std::sqrt(sum / static_cast<double>(frames));
  }

  // How far sample i strays from the straight line through its two neighbours: small while a
  // waveform runs on smoothly, large at a click.
  static float Kink(const Samples& s, long i) { return std::abs(At(s, i) - 0.5f * (At(s, i - 1) + At(s, i + 1))); }

  static std::vector<Samples> channels_;
};

std::vector<Samples> PackagedMusic::channels_;

TEST_F(PackagedMusic, LastsAtLeastAMinute) {
  EXPECT_GE(Seconds(channels_[0].size()), 60.0);
  EXPECT_LE(Seconds(channels_[0].size()), 180.0);
  EXPECT_EQ(channels_[1].size(), channels_[0].size());
}

// The encoder's padding left in would end every pass on silence before the start comes round.
TEST_F(PackagedMusic, NeverFallsSilentAcrossTheWholeLoopAndTheSeam) {
  const size_t window = Frames(0.02);
  const long step = static_cast<long>(window / 2);
  for (size_t c = 0; c < kChannels; ++c) {
    SCOPED_TRACE("channel " + std::to_string(c));
    const Samples& s = channels_[c];
    const double overall = Rms(s, 0, s.size());
    ASSERT_GT(overall, 0.05) << "the music is all but silent";
    double quietest = 1.0;
    long where = 0;
    // The first window straddles the seam: it starts 10 ms before the end.
    for (long from = -step; from < static_cast<long>(s.size()); from += step) {
      const double rms = Rms(s, from, window);
      if (rms < quietest) quietest = rms, where = from;
    }
    EXPECT_GT(quietest, 0.15 * overall) << "near " << Seconds(static_cast<size_t>(std::max(0L, where))) << " s";
  }
}

TEST_F(PackagedMusic, EndJoinsTheStartWithoutAClick) {
  const long nearby = static_cast<long>(Frames(0.005));
  for (size_t c = 0; c < kChannels; ++c) {
    SCOPED_TRACE("channel " + std::to_string(c));
    const Samples& s = channels_[c];
    const long last = static_cast<long>(s.size()) - 1;
    // How rough the music itself is a few ms either side, away from the seam.
    float rough = 0;
    for (long k = 3; k <= nearby; ++k) rough = std::max({rough, Kink(s, last - k), Kink(s, k)});
    // At the seam: the last sample against the first, and the first against the last.
    const float seam = std::max(Kink(s, last), Kink(s, 0));
    EXPECT_LE(seam, 1.5f * rough + 0.01f) << "while the music nearby strays by " << rough;
    // The loudness carries on into the downbeat, whose kick may well raise it.
    const double before = Rms(s, last + 1 - nearby, static_cast<size_t>(nearby));
    const double after = Rms(s, 0, static_cast<size_t>(nearby));
    EXPECT_GT(after, 0.4 * before);
  }
}

// Clipped samples would crackle; the mix keeps its peaks under full scale.
TEST_F(PackagedMusic, NeverClips) {
  for (size_t c = 0; c < kChannels; ++c) {
    SCOPED_TRACE("channel " + std::to_string(c));
    size_t clipped = 0;
    for (float v : channels_[c]) clipped += std::abs(v) >= 0.999f;
    EXPECT_EQ(clipped, 0u);
  }
}

}  // namespace

// The SDL_mixer backend, on SDL's disk driver (the mixed output lands in a file we read back)
// and on its dummy driver, which a machine without sound falls back to.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AudioBytes.h"
#include "EngineFixture.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::SceneObject;

namespace {

constexpr size_t kBytesPerSecond = 44100 * 2 * 2;  // the device format: 16-bit stereo
// Output still in flight when the main thread sees a sound end: SDL's buffer of 1024 frames
// and the driver's file buffer.
constexpr size_t kInFlight = 32 * 1024;

class AudioDevice : public testsupport::EngineTest {
 protected:
  AudioDevice() {
    dir_ = std::filesystem::temp_directory_path() /
           ("curveway-audio-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    output_ = (dir_ / "out.raw").string();
    Set("SDL_AUDIODRIVER", "disk");
    Set("SDL_DISKAUDIOFILE", output_.c_str());
    Set("SDL_DISKAUDIODELAY", "1");  // about twenty times real time
  }
  ~AudioDevice() override {
    engine_.reset();
    for (auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value, 1);
  }

  // Steps frames until the condition holds, for at most ten seconds of real time: the device
  // plays on its own thread.
  bool PollUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine().Frame(1.0f / 60);
    }
    return true;
  }
  size_t Written() const {
    std::error_code ec;
    auto size = std::filesystem::file_size(output_, ec);
    return ec ? 0 : static_cast<size_t>(size);
  }
  bool WaitForOutput(size_t bytes) {
    const size_t until = Written() + bytes;
    return PollUntil([&] { return Written() >= until; });
  }
  // Closes the device so the file is complete, then counts non-zero samples in [from, to).
  std::vector<uint8_t> Finish() {
    engine().Shutdown();
    return audiotest::ReadFile(output_);
  }
  static size_t NonZero(const std::vector<uint8_t>& pcm, size_t from, size_t to) {
    size_t n = 0;
    for (size_t i = from & ~size_t{1}; i + 1 < std::min(to, pcm.size()); i += 2) n += (pcm[i] | pcm[i + 1]) != 0;
    return n;
  }

  std::shared_ptr<AudioClip> Clip(std::vector<uint8_t> bytes, bool streaming) {
    std::string error;
    auto clip = AudioClip::FromBytes(std::move(bytes), "test", streaming, &error);
    EXPECT_TRUE(clip) << error;
    return clip;
  }
  AudioSource* Source(std::shared_ptr<AudioClip> clip) {
    auto* s = SceneObject::Create("speaker")->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    return s;
  }

  std::filesystem::path dir_;
  std::string output_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

TEST_F(AudioDevice, ADecodedClipIsHeardThenSilenceFollowsItsEnd) {
  ASSERT_TRUE(engine::AudioSystem::Get().UseDevice());
  ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
  auto* source = Source(Clip(audiotest::Wav(0.25f, 440), false));
  EXPECT_NEAR(source->clip()->length(), 0.25f, 1e-4);
  source->Play();
  ASSERT_TRUE(source->isPlaying());
  ASSERT_TRUE(PollUntil([&] { return !source->isPlaying(); }));
  const size_t end = Written();
  ASSERT_TRUE(WaitForOutput(kInFlight + kBytesPerSecond / 4));

  auto pcm = Finish();
  EXPECT_GT(NonZero(pcm, 0, end + kInFlight), 0.2 * 44100 * 2) << "the tone is missing from the output";
  EXPECT_EQ(NonZero(pcm, end + kInFlight, pcm.size()), 0u) << "sound after the clip ended";
}

TEST_F(AudioDevice, StreamedMusicLoopsUntilStoppedAndTakesTheOneStream) {
  ASSERT_TRUE(engine::AudioSystem::Get().UseDevice());
  const char* assets = std::getenv("CURVEWAY_ASSETS_DIR");
  ASSERT_NE(assets, nullptr);
  auto music = Clip(audiotest::ReadFile(std::string(assets) + "/Music/music.mp3"), true);
  ASSERT_TRUE(music);
  EXPECT_FLOAT_EQ(music->length(), 8.0f);

  auto* first = Source(music);
  first->SetLoop(true);
  first->Play();
  ASSERT_TRUE(WaitForOutput(kBytesPerSecond / 2));
  EXPECT_TRUE(first->isPlaying());

  // SDL_mixer has one music stream: a second streamed clip takes it over.
  auto* second = Source(Clip(audiotest::Wav(30.0f, 220), true));
  second->Play();
  EXPECT_TRUE(second->isPlaying());
  EXPECT_FALSE(first->isPlaying());
  ASSERT_TRUE(WaitForOutput(kBytesPerSecond / 4));

  second->Stop();
  EXPECT_FALSE(second->isPlaying());
  const size_t stop = Written();
  ASSERT_TRUE(WaitForOutput(kInFlight + kBytesPerSecond / 4));
  auto pcm = Finish();
  EXPECT_GT(NonZero(pcm, 0, stop), kBytesPerSecond / 4);
  EXPECT_EQ(NonZero(pcm, stop + kInFlight, pcm.size()), 0u);
}

// Freeing sound data the audio thread is reading must stop it first (ASan would catch it).
TEST_F(AudioDevice, UnloadingPlayingClipsSilencesThem) {
  ASSERT_TRUE(engine::AudioSystem::Get().UseDevice());
  auto* tone = Source(Clip(audiotest::Wav(10.0f, 440), false));
  auto* stream = Source(Clip(audiotest::Wav(10.0f, 330), true));
  tone->Play();
  stream->Play();
  ASSERT_TRUE(WaitForOutput(kBytesPerSecond / 4));
  tone->clip()->Unload();
  stream->clip()->Unload();
  EXPECT_FALSE(tone->isPlaying());
  EXPECT_FALSE(stream->isPlaying());
  const size_t stop = Written();
  ASSERT_TRUE(WaitForOutput(kInFlight + kBytesPerSecond / 4));
  auto pcm = Finish();
  EXPECT_GT(NonZero(pcm, 0, stop), 0u);
  EXPECT_EQ(NonZero(pcm, stop + kInFlight, pcm.size()), 0u);
}

TEST_F(AudioDevice, WithoutAUsableDriverFallsBackToTheDummyOne) {
  Set("SDL_AUDIODRIVER", "no-such-driver");
  testsupport::LogRecorder log;
  ASSERT_TRUE(engine::AudioSystem::Get().UseDevice());
  EXPECT_STREQ(engine::AudioSystem::Get().backendName(), "sdl");
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  EXPECT_TRUE(log.Contains("No sound device"));

  auto* source = Source(Clip(audiotest::Wav(0.1f, 440), false));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(PollUntil([&] { return !source->isPlaying(); }));
}

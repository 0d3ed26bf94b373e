// The SDL_mixer backend, on SDL's disk driver (the mixed output lands in a file we read back)
// and on its dummy driver, which a machine without sound falls back to.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AudioBytes.h"
#include "DiskAudioFixture.h"
#include "TempFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::SceneObject;

namespace {

class AudioDevice : public testsupport::DiskAudioTest {
 protected:
  static std::shared_ptr<AudioClip> Clip(std::vector<uint8_t> bytes, bool streaming) {
    return audiotest::MakeClip(std::move(bytes), streaming);
  }
  static AudioSource* Source(std::shared_ptr<AudioClip> clip) { return audiotest::MakeSpeaker(std::move(clip)); }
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
  EXPECT_FLOAT_EQ(music->length(), 36 * 4 * 60.0f / 126);  // bars of four beats at 126 a minute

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
  SetEnv("SDL_AUDIODRIVER", "no-such-driver");
  testsupport::LogRecorder log;
  ASSERT_TRUE(engine::AudioSystem::Get().UseDevice());
  EXPECT_STREQ(engine::AudioSystem::Get().backendName(), "sdl");
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  EXPECT_EQ(log.lines().size(), 1u) << "one line for the player, no more";
  EXPECT_EQ(log.Count("sound off"), 1);

  auto* source = Source(Clip(audiotest::Wav(0.1f, 440), false));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(PollUntil([&] { return !source->isPlaying(); }));
}

// The sound library under SDL prints its own complaints about a missing card straight to
// stderr; the player sees at most our one line. (Where a card exists nothing is printed.)
TEST_F(AudioDevice, WhatReachesStderrWhileTheDeviceOpensIsAtMostTheSoundOffLine) {
  SetEnv("SDL_AUDIODRIVER", "alsa");
  const std::string captured = output() + ".stderr";
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  FILE* sink = std::fopen(captured.c_str(), "w");
  ASSERT_TRUE(sink);
  dup2(fileno(sink), STDERR_FILENO);
  const bool opened = engine::AudioSystem::Get().UseDevice();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::fclose(sink);
  EXPECT_TRUE(opened);

  const std::string text = testsupport::TempFolder::Read(captured);
  std::filesystem::remove(captured);
  if (text.empty()) return;  // a real card opened
  EXPECT_EQ(text.rfind("[info] sound off (", 0), 0u) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

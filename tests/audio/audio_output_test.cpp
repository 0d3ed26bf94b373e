// The audio manager on the sound device, SDL's disk driver: the coin sound reaches the mixed
// output, and the output is silent once the sound has stopped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "AudioFiles.h"
#include "DiskAudioFixture.h"
#include "audio/AudioManager.h"
#include "audio/AudioUtil.h"
#include "audio/MusicInfo.h"
#include "audio/SoundInfo.h"
#include "content/AudioContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace {

using AudioOutput = testsupport::DiskAudioTest;

}  // namespace

TEST_F(AudioOutput, CoinSoundIsHeardAndSilenceFollowsOnceItStopped) {
  ASSERT_TRUE(engine::AudioSystem::Get().UseDevice());
  auto* manager = content::AddAudioManager(*engine::SceneObject::Create("Audio"));
  Step();
  auto coin = std::make_shared<SoundInfo>();
  coin->SetFilePath(AudioUtil::GetStreamingPath("Sound/get_coin.wav"));
  manager->RegistSound(SoundEnum::GetCoin, coin);

  manager->PlaySound(SoundEnum::GetCoin);
  const auto& source = *manager->effectSources()[0];
  ASSERT_TRUE(PollUntil([&] { return source.isPlaying(); }));
  ASSERT_TRUE(PollUntil([&] { return !source.isPlaying(); }));
  const size_t stopped = Written();
  ASSERT_TRUE(PollUntil([&] { return Written() >= stopped + kInFlight + kBytesPerSecond / 2; }));

  engine().Shutdown();  // closes the device: the file is complete
  const auto pcm = audiotest::ReadFile(output());
  EXPECT_GT(NonZero(pcm, 0, stopped + kInFlight), kBytesPerSecond / 10) << "the coin is missing from the output";
  EXPECT_EQ(NonZero(pcm, stopped + kInFlight, pcm.size()), 0u) << "sound after the coin stopped";
}

// A gap or a jump where the loop restarts would be heard on every pass through a run. The
// second pass must repeat the first sample for sample, right from the seam.
TEST_F(AudioOutput, MusicRepeatsSeamlessly) {
  SetEnv("SDL_DISKAUDIODELAY", "0");  // a pass lasts over a minute: mix it as fast as the CPU goes
  ASSERT_TRUE(engine::AudioSystem::Get().UseDevice());
  auto* manager = content::AddAudioManager(*engine::SceneObject::Create("Audio"));
  Step();
  MusicInfo music;
  music.SetFilePath(AudioUtil::GetStreamingPath("Music/music.mp3"));
  manager->PlayMusic(music);
  ASSERT_TRUE(PollUntil([&] { return manager->musicSource()->isPlaying(); }));
  const float loop = manager->musicSource()->clip()->length();
  ASSERT_GE(loop, 60.0f);
  const size_t start = Written();
  const size_t twoPasses = static_cast<size_t>((loop + 2.0f) * kBytesPerSecond);
  ASSERT_TRUE(PollUntil([&] { return Written() >= start + twoPasses; }));
  engine().Shutdown();

  const auto pcm = audiotest::ReadFile(output());
  size_t first = 0;  // the music's first frame: the output was silent before it
  while (first * 4 + 3 < pcm.size() && Sample(pcm, first, 0) == 0 && Sample(pcm, first, 1) == 0) ++first;
  const size_t period = static_cast<size_t>(loop * 44100);
  ASSERT_LT((first + period + 44100) * 4, pcm.size());
  int worst = 0;
  for (size_t i = 0; i < 44100; ++i) {
    for (int c = 0; c < 2; ++c) {
      worst = std::max(worst, std::abs(Sample(pcm, first + i, c) - Sample(pcm, first + period + i, c)));
    }
  }
  EXPECT_LE(worst, 2) << "the second pass does not line up with the first";
}

// Sound while the application is paused: every voice is held where it is, music included, and
// goes on from there on resume; on the silent backend a clip's remaining length keeps.
#include <gtest/gtest.h>

#include "AudioBytes.h"
#include "DiskAudioFixture.h"
#include "EngineFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

using engine::AudioSource;
using engine::SceneObject;

namespace {

// Plays its source from the pause hook, as a game might with a "paused" chime.
class PlaysOnPause : public engine::Component {
 public:
  AudioSource* source = nullptr;
  void OnApplicationPaused(bool paused) override {
    if (paused) source->Play();
  }
};

class AudioPauseOnDevice : public testsupport::DiskAudioTest {};
class AudioPauseSilent : public testsupport::EngineTest {};

}  // namespace

TEST_F(AudioPauseOnDevice, PausedOutputIsSilentAndEverySoundGoesOnAfterTheResume) {
  ASSERT_TRUE(engine::AudioSystem::Get().UseDevice());
  auto* tone = audiotest::MakeSpeaker(audiotest::MakeClip(audiotest::Wav(10.0f, 440), false));
  auto* music = audiotest::MakeSpeaker(audiotest::MakeClip(audiotest::Wav(10.0f, 330), true));
  auto* chime = audiotest::MakeSpeaker(audiotest::MakeClip(audiotest::Wav(10.0f, 660), false));
  SceneObject::Create("pauser")->AddComponent<PlaysOnPause>()->source = chime;
  tone->Play();
  music->Play();
  ASSERT_TRUE(WaitForOutput(kBytesPerSecond / 4));

  engine().SetApplicationPaused(true);
  EXPECT_TRUE(engine::AudioSystem::Get().paused());
  const size_t pausedAt = Written();
  ASSERT_TRUE(WaitForOutput(kInFlight + kBytesPerSecond / 2));
  EXPECT_TRUE(tone->isPlaying()) << "a held sound is still under way";
  EXPECT_TRUE(music->isPlaying());
  const size_t resumedAt = Written();

  engine().SetApplicationPaused(false);
  EXPECT_FALSE(engine::AudioSystem::Get().paused());
  ASSERT_TRUE(WaitForOutput(kInFlight + kBytesPerSecond / 4));
  auto pcm = Finish();
  EXPECT_GT(NonZero(pcm, 0, pausedAt), 0u);
  EXPECT_EQ(NonZero(pcm, pausedAt + kInFlight, resumedAt), 0u) << "sound while paused (the hook's chime too)";
  EXPECT_GT(NonZero(pcm, resumedAt + kInFlight, pcm.size()), kBytesPerSecond / 16);
}

TEST_F(AudioPauseSilent, AClipKeepsWhatIsLeftOfItsLengthThroughAPause) {
  auto* source = audiotest::MakeSpeaker(audiotest::MakeClip(audiotest::Wav(1.0f), false));
  source->Play();
  Step(15);  // half of it
  engine().SetApplicationPaused(true);
  Step(120);
  EXPECT_TRUE(source->isPlaying());
  engine().SetApplicationPaused(false);
  Step(14);
  EXPECT_TRUE(source->isPlaying());
  Step(2);
  EXPECT_FALSE(source->isPlaying());
}

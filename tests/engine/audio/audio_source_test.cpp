// Sources on the null backend: a clip plays for its length in game time; stop, loop, unload,
// deactivation; volumes through mixer groups, parameters and ducks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "AudioBytes.h"
#include "EngineFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::SceneObject;
using testsupport::EngineTest;

namespace {

class Host : public engine::Component {};

// Clips come from generated WAV bytes and each source gets its own speaker object, so a test
// controls the length exactly and drives time itself through Step.
class AudioSources : public EngineTest {
 protected:
  static std::shared_ptr<AudioClip> Clip(float seconds) { return audiotest::MakeClip(audiotest::Wav(seconds)); }
  static AudioSource* Source(std::shared_ptr<AudioClip> clip) { return audiotest::MakeSpeaker(std::move(clip)); }
};

// The flag is held by reference across the wait, so the caller's bool must outlive the routine. It
// turns true in the frame the wait ends, which gives the tests a clock to compare a clip against.
engine::Routine Wait(float seconds, bool& done) {
  co_await engine::WaitSeconds{seconds};
  done = true;
}

}  // namespace

TEST_F(AudioSources, ClipPlaysForItsLengthInScaledTimeAndEndsWithARoutineWaitingAsLong) {
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    engine::Time::SetTimeScale(scale);
    auto* source = Source(Clip(0.5f));
    bool waited = false;
    // Clip and routine start in the same frame with the same length, so both must end in the same
    // later frame.
    source->Play();
    source->StartRoutine(Wait(source->clip()->length(), waited));
    ASSERT_TRUE(source->isPlaying());
    int frames = 0;
    // The slowest case needs 30 frames; the cap of 200 only keeps a routine that never resumes
    // from hanging the test.
    while (!waited && frames < 200) {
      EXPECT_TRUE(source->isPlaying()) << "stopped before the waiting routine resumed, frame " << frames;
      Step();
      ++frames;
    }
    EXPECT_FALSE(source->isPlaying()) << "still playing once the routine resumed";
    // 0.5 s of game time at 30 frames a second of real time.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(15 / scale)));
  }
}

TEST_F(AudioSources, LoopPlaysUntilStoppedAndPlayRestarts) {
  auto* source = Source(Clip(0.2f));
  source->SetLoop(true);
  source->Play();
  // One second, five times the clip's length: without the loop it would have ended long before.
  Step(30);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  source->SetLoop(false);
  source->Play();
  Step(4);  // 0.13 s in
  source->Play();
  Step(4);  // 0.13 s after the restart, 0.27 s after the first start
  EXPECT_TRUE(source->isPlaying());
  // Seven frames after the restart is 0.23 s, past the 0.2 s length with a frame to spare for
  // rounding.
  Step(3);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSources, SilencedByDeactivationUnloadOrAnotherClip) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer; only the replacing case
    // uses the second clip.
    void (*act)(AudioSource&, std::shared_ptr<AudioClip> other);
  };
  const Case cases[] = {
      {"object deactivated", [](AudioSource& s, auto) { s.sceneObject().SetActive(false); }},
      {"source disabled", [](AudioSource& s, auto) { s.SetEnabled(false); }},
      {"clip unloaded", [](AudioSource& s, auto) { s.clip()->Unload(); }},
      {"clip replaced", [](AudioSource& s, auto other) { s.SetClip(other); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* source = Source(Clip(5));
    // A looping five-second clip cannot run out by itself, so silence can only come from the
    // action.
    source->SetLoop(true);
    source->Play();
    c.act(*source, Clip(5));
    EXPECT_FALSE(source->isPlaying());
    // A frame later the source must still be silent: the loop must not start it again.
    Step();
    EXPECT_FALSE(source->isPlaying());
  }
}

TEST_F(AudioSources, PlayNeedsALoadedClipAndAnActiveSource) {
  auto* empty = Source(nullptr);
  empty->Play();
  EXPECT_FALSE(empty->isPlaying());

  auto* unloaded = Source(Clip(1));
  unloaded->clip()->Unload();
  unloaded->Play();
  EXPECT_FALSE(unloaded->isPlaying());

  auto* off = Source(Clip(1));
  off->SetEnabled(false);
  off->Play();
  EXPECT_FALSE(off->isPlaying());
}

TEST_F(AudioSources, DestroyedSourcesLeaveTheSystem) {
  auto& system = engine::AudioSystem::Get();
  auto* source = Source(Clip(1));
  source->Play();
  EXPECT_EQ(system.sourceCount(), 1u);
  // The count is read only after a frame has run, which gives the destruction time to take effect.
  source->sceneObject().Destroy();
  Step();
  EXPECT_EQ(system.sourceCount(), 0u);
}

TEST_F(AudioSources, ClipsMustBeSoundsAndTheDeviceIsChosenFirst) {
  std::string error;
  EXPECT_FALSE(AudioClip::FromBytes({'n', 'o', 'p', 'e'}, "x", false, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(std::string(engine::AudioSystem::Get().backendName()), "null");
  // The clip is dropped at once and never played, yet choosing the device afterwards throws.
  Clip(1);
  EXPECT_THROW(engine::AudioSystem::Get().UseDevice(), std::logic_error);
}

// ---- mixer -----------------------------------------------------------------------------------

class AudioMixing : public AudioSources {
 protected:
  // Members initialise in declaration order, so the mixer must come first and Sound before its
  // child Duck.
  std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("test");
  std::shared_ptr<engine::AudioMixerGroup> music = mixer->AddGroup("Music", mixer->master());
  std::shared_ptr<engine::AudioMixerGroup> sound = mixer->AddGroup("Sound", mixer->master());
  std::shared_ptr<engine::AudioMixerGroup> duck = mixer->AddGroup("Duck", sound);

  AudioMixing() {
    mixer->ExposeVolume("MusicVolume", music);
    mixer->ExposeVolume("SoundVolume", sound);
    // Sources playing in Duck trigger it and Music is the group lowered.
    mixer->ExposeDuck("DuckValue", duck, music);
  }
};

TEST_F(AudioMixing, OutputVolumeMultipliesTheSourceAndEveryGroupAbove) {
  auto* source = Source(Clip(1));
  source->SetVolume(0.5f);
  source->SetOutputGroup(duck);
  EXPECT_FLOAT_EQ(source->outputVolume(), 0.5f);

  ASSERT_TRUE(mixer->SetFloat("SoundVolume", -20));
  // -20 dB is a factor of 0.1 and -6.0206 dB one of 0.5, so the product is 0.5 × 0.1 × 0.5 =
  // 0.025.
  mixer->master()->SetVolumeDb(-6.0206f);
  EXPECT_NEAR(source->outputVolume(), 0.5f * 0.1f * 0.5f, 1e-5);

  ASSERT_TRUE(mixer->SetFloat("SoundVolume", -80));
  // Compared exactly: plain conversion would give a factor of 0.0001, not zero.
  EXPECT_EQ(source->outputVolume(), 0.0f) << "-80 dB is silence";
  // Without a group even the master, still at half, no longer counts.
  source->SetOutputGroup(nullptr);
  EXPECT_FLOAT_EQ(source->outputVolume(), 0.5f);
}

TEST_F(AudioMixing, ParametersAreClampedAndUnknownNamesChangeNothing) {
  float db = 1;
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", -200));
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
  EXPECT_EQ(db, AudioMixer::kMinDb);
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", 50));
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
  EXPECT_EQ(db, AudioMixer::kMaxDb);
  EXPECT_TRUE(mixer->SetFloat("DuckValue", -40));
  ASSERT_TRUE(mixer->GetFloat("DuckValue", db));
  EXPECT_EQ(db, -40);

  // A value no call here would produce, so a failed read that wrote to it would show.
  db = 7;
  EXPECT_FALSE(mixer->SetFloat("Volume", -3));
  EXPECT_FALSE(mixer->GetFloat("Volume", db));
  EXPECT_EQ(db, 7);
}

TEST_F(AudioMixing, DuckLowersItsTargetOnlyWhileATriggerSourcePlays) {
  auto* song = Source(Clip(60));
  song->SetOutputGroup(music);
  song->Play();
  auto* effect = Source(Clip(0.5f));
  effect->SetOutputGroup(sound);
  auto* voice = Source(Clip(0.5f));
  voice->SetOutputGroup(duck);
  mixer->SetFloat("DuckValue", -40);

  // Sound is the parent of the trigger group, and playing in the parent does not count.
  effect->Play();
  EXPECT_FLOAT_EQ(song->outputVolume(), 1.0f) << "an ordinary sound does not duck";
  voice->Play();
  EXPECT_NEAR(song->outputVolume(), 0.01f, 1e-6);
  EXPECT_FLOAT_EQ(voice->outputVolume(), 1.0f) << "the duck applies to its target only";
  // 16 frames are 0.53 s, just past the voice's 0.5 s, while the song has most of its minute left.
  Step(16);
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_FLOAT_EQ(song->outputVolume(), 1.0f);
}

// A duck's level counts from its exposing and from each setting; once its mixer is gone, the
// groups left to the sources keep their own volumes and duck nothing.
TEST_F(AudioMixing, ADuckFollowsItsLevelFromTheStartAndGoesWithItsMixer) {
  auto other = AudioMixer::Create("other");
  auto tune = other->AddGroup("Tune", other->master());
  auto line = other->AddGroup("Line", other->master());
  other->ExposeDuck("Under", line, tune, -20);
  tune->SetVolumeDb(-6.0206f);
  auto* song = Source(Clip(60));
  song->SetOutputGroup(tune);
  song->Play();
  auto* voice = Source(Clip(60));
  voice->SetOutputGroup(line);
  voice->Play();
  EXPECT_NEAR(song->outputVolume(), 0.5f * 0.1f, 1e-6) << "the level it was exposed with";
  ASSERT_TRUE(other->SetFloat("Under", -40));
  EXPECT_NEAR(song->outputVolume(), 0.5f * 0.01f, 1e-7);
  // The groups live on through tune and line. The voice is still playing, so the song's return to
  // 0.5 comes from the mixer going, not from the trigger ending.
  other.reset();
  EXPECT_NEAR(song->outputVolume(), 0.5f, 1e-6) << "no mixer, no duck";
}

TEST_F(AudioMixing, LayoutMistakesThrow) {
  auto other = AudioMixer::Create("other");
  EXPECT_THROW(mixer->AddGroup("Music", mixer->master()), std::invalid_argument);
  EXPECT_THROW(mixer->AddGroup("Stray", other->master()), std::invalid_argument);
  EXPECT_THROW(mixer->AddGroup("Orphan", nullptr), std::invalid_argument);
  // The group is valid here; the name is refused because the fixture has already exposed it.
  EXPECT_THROW(mixer->ExposeVolume("SoundVolume", sound), std::invalid_argument);
  EXPECT_THROW(mixer->ExposeVolume("Other", other->master()), std::invalid_argument);
  // Only the trigger is foreign; the target belongs to this mixer, so both ends must.
  EXPECT_THROW(mixer->ExposeDuck("Duck2", other->master(), music), std::invalid_argument);
}

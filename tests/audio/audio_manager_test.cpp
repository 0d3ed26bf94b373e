// The audio manager on the null backend: registration, the ten effect sources, ducking,
// volumes in the mixer, music by file, the failure log lines and the clip cache's eviction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AllocationCounter.h"
#include "AudioFiles.h"
#include "EngineFixture.h"
#include "WorkerPump.h"
#include "audio/AudioConfig.h"
#include "audio/AudioManager.h"
#include "audio/MusicInfo.h"
#include "audio/SoundInfo.h"
#include "content/AudioContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scenes.h"

using engine::AudioSource;
using engine::SceneObject;
using testsupport::LogRecorder;

namespace {

// Gives each test a running engine, a folder of sound files and a manager that has passed one
// frame, with its sources idle and its cache empty.
class AudioManagerTest : public testsupport::EngineTest {
 protected:
  AudioManagerTest() {
    manager = content::AddAudioManager(*SceneObject::Create("Audio"));
    Step();  // the sources are made before the manager's first frame
  }

  std::shared_ptr<SoundInfo> Sound(const std::string& url, bool loop = false, float duck = 0) {
    auto info = std::make_shared<SoundInfo>();
    info->SetFilePath(url);
    info->SetLoop(loop);
    info->SetDuckValue(duck);
    return info;
  }
  MusicInfo Music(const std::string& url, bool loop = true) {
    MusicInfo info;
    info.SetFilePath(url);
    info.SetLoop(loop);
    return info;
  }
  // Counts the effect sources alone; music runs on a source of its own.
  int Playing() const {
    int n = 0;
    for (auto& s : manager->effectSources()) n += s->isPlaying();
    return n;
  }
  // Finds a source by its clip's name, which for a clip the manager loaded is the file's address.
  // isPlaying is asked first because an idle source may have no clip to name. With several copies
  // playing it returns the first in the list, and null when there is none.
  AudioSource* PlayingWith(const std::string& url) const {
    for (auto& s : manager->effectSources()) {
      if (s->isPlaying() && s->clip()->name() == url) return s.get();
    }
    return nullptr;
  }
  AudioSource& music() const { return *manager->musicSource(); }
  // Files are read on a worker thread: frames of no length pass until the result is in.
  static bool Loaded(const std::function<bool()>& condition) { return testsupport::PumpUntil(condition); }
  bool MusicPlaying() const { return music().isPlaying(); }

  audiotest::AudioFiles files;
  AudioManager* manager = nullptr;
};

bool HasLine(const LogRecorder& log, const std::string& line) {
  return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
}

}  // namespace

TEST_F(AudioManagerTest, FirstManagerIsTheInstanceAndSurvivesSceneLoads) {
  EXPECT_EQ(AudioManager::Instance(), manager);
  EXPECT_EQ(manager->effectSources().size(), static_cast<size_t>(AudioConfig::MaxConcurrentSound));
  ASSERT_NE(manager->musicSource(), nullptr);
  EXPECT_EQ(music().outputGroup(), manager->musicMixerGroup);

  // A handle rather than a pointer: this manager dies in the scene load, and the handle then tests
  // false where a plain pointer would dangle.
  engine::Handle<AudioManager> second = content::AddAudioManager(*SceneObject::Create("Audio 2"));
  EXPECT_EQ(AudioManager::Instance(), manager);
  engine::Scenes::Register("Elsewhere", [] {});
  engine::Scenes::Load("Elsewhere");
  Step();
  EXPECT_TRUE(manager->IsAlive());
  EXPECT_FALSE(second) << "only the instance survives scene loads";

  manager->sceneObject().Destroy();
  Step();
  EXPECT_EQ(AudioManager::Instance(), nullptr);
}

// Ids come from a counter shared by the whole process, so the test compares them with each other
// and not with fixed numbers. count() is the next id to be given: after id 4 it reads 5.
TEST_F(AudioManagerTest, EverySoundInfoTakesTheNextId) {
  auto first = std::make_shared<SoundInfo>();
  auto second = std::make_shared<SoundInfo>();
  EXPECT_EQ(second->Id(), first->Id() + 1);
  EXPECT_EQ(SoundInfo::count(), second->Id() + 1);
  EXPECT_EQ(first->Volume(), 1.0f);
  EXPECT_FALSE(first->Loop());
  EXPECT_FALSE(first->Streaming());
  EXPECT_EQ(first->DuckValue(), 0.0f);
  MusicInfo music;
  EXPECT_EQ(music.Volume(), 1.0f);
  EXPECT_TRUE(music.Loop());
  EXPECT_TRUE(music.Streaming());
}

TEST_F(AudioManagerTest, RegisteringASoundAgainKeepsTheFirst) {
  const auto first = files.Wav("first.wav", 1), second = files.Wav("second.wav", 1);
  manager->RegistSound(SoundEnum::Hit, Sound(first));
  manager->RegistSound(SoundEnum::Hit, Sound(second));
  manager->PlaySound(SoundEnum::Hit);
  ASSERT_TRUE(Loaded([&] { return Playing() == 1; }));
  EXPECT_NE(PlayingWith(first), nullptr);
}

TEST_F(AudioManagerTest, ElevenPlaysInOneFrameSoundOnTenAndOnlyTheyReportBack) {
  manager->RegistSound(SoundEnum::GetCoin, Sound(files.Wav("coin.wav", 2)));
  // Brings the clip into the cache before the count. Otherwise the eleven plays would each start a
  // load and none would sound inside its call. No callback is passed, so done counts the eleven
  // alone.
  manager->PlaySound(SoundEnum::GetCoin);
  ASSERT_TRUE(Loaded([&] { return Playing() == 1; }));
  manager->StopSound(SoundEnum::GetCoin);
  ASSERT_EQ(Playing(), 0);

  int done = 0;
  for (int i = 0; i < 11; ++i) manager->PlaySound(SoundEnum::GetCoin, [&] { ++done; });
  EXPECT_EQ(Playing(), 10);
  Step(59);  // 1.97 s
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Playing(), 10);
  // A step is a thirtieth of a second, so this sixtieth one reaches the 2 s length of the file,
  // where the ten end together.
  Step(1);
  EXPECT_EQ(done, 10) << "the dropped eleventh play never reports back";
  EXPECT_EQ(Playing(), 0);
}

// A play that finds no cached clip starts a load of its own, even if one for the same sound is
// under way. The results are separate clips on two sources, and the cache keeps one.
TEST_F(AudioManagerTest, PlayingBeforeTheFirstLoadFinishedLoadsTwiceAndBothPlay) {
  manager->RegistSound(SoundEnum::Shoot, Sound(files.Wav("shoot.wav", 3)));
  manager->PlaySound(SoundEnum::Shoot);
  manager->PlaySound(SoundEnum::Shoot);
  ASSERT_TRUE(Loaded([&] { return Playing() == 2; }));
  EXPECT_NE(manager->effectSources()[0]->clip(), manager->effectSources()[1]->clip());
  EXPECT_EQ(manager->cachedClipCount(), 1u);
}

TEST_F(AudioManagerTest, ALoadedSoundPlaysInTheCallAllocatingNothingAndIsLoadedOnce) {
  manager->RegistSound(SoundEnum::Hit, Sound(files.Wav("hit.wav", 1)));
  manager->LoadSound(SoundEnum::Hit);
  EXPECT_EQ(Playing(), 0);
  ASSERT_TRUE(Loaded([&] { return manager->cachedClipCount() == 1u; }));
  EXPECT_EQ(Playing(), 0) << "loading plays nothing";
  // A load runs as a routine, so an unchanged count after the second LoadSound shows that none was
  // started.
  const size_t routines = engine().runningRoutineCount();
  manager->LoadSound(SoundEnum::Hit);
  EXPECT_EQ(engine().runningRoutineCount(), routines) << "a cached sound is not loaded again";

  manager->PlaySound(SoundEnum::Hit);
  EXPECT_EQ(Playing(), 1) << "started inside the call";
  manager->StopSound(SoundEnum::Hit);
  long allocations = 0;
  {
    testsupport::AllocationCounter counter;
    manager->PlaySound(SoundEnum::Hit);  // once the sound system has voices to play on
    allocations = counter.count();
  }
  EXPECT_EQ(Playing(), 1);
  EXPECT_EQ(allocations, 0);

  // Played while its load is under way: the play loads its own, the cache keeps one clip.
  manager->RegistSound(SoundEnum::Shoot, Sound(files.Wav("shoot.wav", 1)));
  manager->LoadSound(SoundEnum::Shoot);
  manager->PlaySound(SoundEnum::Shoot);
  // Waits for the routine count as well: two loads are under way, and the later result could still
  // reach the cache after two sounds are heard. The hit is one of those two, as frames of no
  // length do not use it up.
  ASSERT_TRUE(Loaded([&] { return Playing() == 2 && engine().runningRoutineCount() == routines; }));
  EXPECT_EQ(manager->cachedClipCount(), 2u);

  LogRecorder log;
  manager->LoadSound(SoundEnum::Click);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Please register sound enum: Click"});
}

TEST_F(AudioManagerTest, StopSoundStopsEveryCopyOfThatSoundOnly) {
  manager->RegistSound(SoundEnum::GetCoin, Sound(files.Wav("coin.wav", 3)));
  manager->RegistSound(SoundEnum::Click, Sound(files.Wav("click.wav", 3)));
  manager->PlaySound(SoundEnum::GetCoin);
  manager->PlaySound(SoundEnum::Click);
  ASSERT_TRUE(Loaded([&] { return Playing() == 2; }));
  manager->PlaySound(SoundEnum::GetCoin);
  ASSERT_EQ(Playing(), 3);
  manager->StopSound(SoundEnum::Shoot);  // not registered: nothing
  manager->StopSound(SoundEnum::GetCoin);
  EXPECT_EQ(Playing(), 1);
  EXPECT_NE(PlayingWith(files.Url("click.wav")), nullptr);
}

TEST_F(AudioManagerTest, DuckedSoundGoesToTheDuckGroupAndLowersTheMusic) {
  manager->RegistSound(SoundEnum::Hit, Sound(files.Wav("hit.wav", 1), false, 0.5f));
  manager->RegistSound(SoundEnum::Click, Sound(files.Wav("click.wav", 1)));
  manager->PlayMusic(Music(files.Wav("music.wav", 30)));
  ASSERT_TRUE(Loaded([&] { return MusicPlaying(); }));
  EXPECT_FLOAT_EQ(music().outputVolume(), 1.0f);

  manager->PlaySound(SoundEnum::Hit);
  ASSERT_TRUE(Loaded([&] { return Playing() == 1; }));
  AudioSource* hit = PlayingWith(files.Url("hit.wav"));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->outputGroup(), manager->duckSoundMixerGroup);
  float db = 0;
  ASSERT_TRUE(manager->mixer->GetFloat("DuckValue", db));
  // A duck of 0.5 gives -40 dB, not the -6.02 dB of a volume of 0.5: the two go through different
  // scales. As a factor it is 10^(-40/20) = 0.01, the level checked on the music.
  EXPECT_FLOAT_EQ(db, -40.0f);
  EXPECT_NEAR(music().outputVolume(), 0.01f, 1e-6) << "the music sits 40 dB down under a ducked sound";

  // Needs frames of real length, as Loaded would not bring the one-second sound to its end. The
  // music has 30 s and plays on.
  ASSERT_TRUE(StepUntil([&] { return Playing() == 0; }));
  EXPECT_FLOAT_EQ(music().outputVolume(), 1.0f);
  // The same source, reused for an ordinary sound, goes back to the sound group.
  manager->PlaySound(SoundEnum::Click);
  ASSERT_TRUE(Loaded([&] { return Playing() == 1; }));
  EXPECT_EQ(PlayingWith(files.Url("click.wav")), hit);
  // The group has to be set on each play, since a reused source still carries the one from its
  // last sound.
  EXPECT_EQ(hit->outputGroup(), manager->soundMixerGroup);
  EXPECT_FLOAT_EQ(music().outputVolume(), 1.0f);
}

TEST_F(AudioManagerTest, VolumesAreStoredInTheMixerInDecibels) {
  struct Case {
    float written, db, read;
  };
  // The value is held between 0.0001 and 1 and stored as 20 * log10 of it: 0 and -1 become 0.0001
  // and so -80 dB, 1.5 becomes 1 and so 0 dB, 0.5 becomes -6.0206 dB. Reading goes back through
  // 10^(dB/20). The floor is needed because the logarithm of 0 is not finite.
  const Case cases[] = {{0.0f, -80.0f, 0.0001f}, {1.5f, 0.0f, 1.0f}, {0.5f, -6.0206f, 0.5f}, {-1.0f, -80.0f, 0.0001f}};
  for (const char* parameter : {"SoundVolume", "MusicVolume"}) {
    const bool sound = std::string(parameter) == "SoundVolume";
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(parameter) + " = " + std::to_string(c.written));
      sound ? manager->SetSoundVolume(c.written) : manager->SetMusicVolume(c.written);
      float db = 1;
      ASSERT_TRUE(manager->mixer->GetFloat(parameter, db));
      EXPECT_NEAR(db, c.db, 1e-3);
      EXPECT_NEAR(sound ? manager->SoundVolume() : manager->MusicVolume(), c.read, 1e-6);
    }
  }
  // Set before the music starts, so the level has to come from the mixer and not from a change
  // made to a playing source.
  manager->SetMusicVolume(0.9f);
  manager->PlayMusic(Music(files.Wav("music.wav", 30)));
  ASSERT_TRUE(Loaded([&] { return MusicPlaying(); }));
  EXPECT_NEAR(music().outputVolume(), 0.9f, 1e-5) << "the mixer's level reaches the music";

  manager->mixer.reset();
  EXPECT_EQ(manager->SoundVolume(), 1.0f) << "without a mixer the volume reads as full";
  // No check follows: the call passes by returning when there is no mixer to write to.
  manager->SetSoundVolume(0.2f);
}

TEST_F(AudioManagerTest, PlayMusicOfTheFileAlreadyPlayingDoesNotRestartIt) {
  const MusicInfo song = Music(files.Wav("song.wav", 1), false);
  manager->PlayMusic(song);
  ASSERT_TRUE(Loaded([&] { return MusicPlaying(); }));
  const auto clip = music().clip();
  // Fifteen steps are half of the one-second song. Fifteen more bring it to its end, unless the
  // second PlayMusic restarted it, in which case half would be left.
  Step(15);
  const size_t routines = engine().runningRoutineCount();
  manager->PlayMusic(song);
  EXPECT_EQ(engine().runningRoutineCount(), routines) << "no second load";
  EXPECT_EQ(music().clip(), clip);
  EXPECT_TRUE(MusicPlaying());
  Step(15);
  EXPECT_FALSE(MusicPlaying()) << "it ran out one second after its start: it was not restarted";

  manager->StopMusic();
  EXPECT_FALSE(clip->loaded()) << "the manager frees the music it loaded";
  manager->PlayMusic(song);
  ASSERT_TRUE(Loaded([&] { return MusicPlaying(); }));
  EXPECT_NE(music().clip(), clip);
}

// StopMusic stops what is playing but does not call off a load, so the song starts when its file
// arrives.
TEST_F(AudioManagerTest, MusicLoadFinishingAfterStopMusicStillPlays) {
  const auto url = files.Wav("song.wav", 5);
  manager->PlayMusic(Music(url));
  manager->StopMusic();
  ASSERT_TRUE(Loaded([&] { return MusicPlaying(); }));
  EXPECT_EQ(music().clip()->name(), url);
}

TEST_F(AudioManagerTest, MusicHandedInBelongsToItsCaller) {
  files.Wav("own.wav", 5);
  auto own = engine::AudioClip::FromBytes(audiotest::ReadFile(files.dir() / "own.wav"), "own", true);
  ASSERT_TRUE(own);
  manager->PlayMusic(own);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_TRUE(music().loop());
  // A file requested and stopped before it arrived must not free the caller's clip either.
  manager->PlayMusic(Music(files.Wav("song.wav", 5)));
  // The request was for a file, but the source still holds the caller's clip. Freeing whatever the
  // source holds would hit the wrong clip, so the manager has to keep apart what it loaded and
  // what it was given.
  manager->StopMusic();
  EXPECT_TRUE(own->loaded());
  manager->PlayMusic(own, 0.5f, false);
  EXPECT_FLOAT_EQ(music().volume(), 0.5f);
  manager->StopMusic();
  EXPECT_TRUE(own->loaded());
}

TEST_F(AudioManagerTest, FailuresAreLoggedWithTheirFixedTexts) {
  LogRecorder log;
  manager->PlaySound(SoundEnum::Hit);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Please register sound enum: Hit"});

  log.Clear();
  const auto missing = files.Url("missing.wav");
  const auto page = files.Raw("page.wav", "<html>Not found</html>");
  manager->RegistSound(SoundEnum::Click, Sound(missing));
  manager->RegistSound(SoundEnum::Shoot, Sound(page));
  int done = 0;
  manager->PlaySound(SoundEnum::Click, [&] { ++done; });
  manager->PlaySound(SoundEnum::Shoot, [&] { ++done; });
  // The two loads may end in either order, so the wait is for both lines.
  ASSERT_TRUE(Loaded([&] {
    return HasLine(log, "Fail to load audio clip: " + missing) && HasLine(log, "Fail to load audio clip: " + page);
  }));
  EXPECT_TRUE(HasLine(log, "Fail to load audio clip: " + missing));
  EXPECT_TRUE(HasLine(log, "Fail to load audio clip: " + page)) << "bytes that are not a sound fail the same way";
  Step(30);
  EXPECT_EQ(Playing(), 0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(manager->cachedClipCount(), 0u);

  // A failed music file stays the current one until StopMusic.
  log.Clear();
  const auto song = files.Url("song.mp3");
  const std::string failed = "Fail to load audio clip: " + song;
  manager->PlayMusic(Music(song));
  ASSERT_TRUE(Loaded([&] { return log.Count(failed) == 1; }));
  // Taken after the failure. A second request for the same file starts no routine, because the
  // failed file still counts as the current music. StopMusic clears that, and the next request
  // tries again and logs a second line.
  const size_t routines = engine().runningRoutineCount();
  manager->PlayMusic(Music(song));
  EXPECT_EQ(engine().runningRoutineCount(), routines) << "no second load";
  manager->StopMusic();
  manager->PlayMusic(Music(song));
  EXPECT_TRUE(Loaded([&] { return log.Count(failed) == 2; }));
}

TEST_F(AudioManagerTest, FullCacheReleasesEveryClipNotPlayingBeforeStoringTheNext) {
  const auto shortFile = files.Wav("short.wav", 0.1f), longFile = files.Wav("long.wav", 60);
  const int kEvictAt = AudioConfig::MaxSoundCache;
  // Runs to kEvictAt inclusive, one sound more than the cache holds. Sounds 0 and 7 get 60 s so
  // that they still play when the rest have run out after 0.1 s.
  for (int i = 0; i <= kEvictAt; ++i) {
    const bool kept = i == 0 || i == 7;
    manager->RegistSound(static_cast<SoundEnum>(i), Sound(kept ? longFile : shortFile));
  }
  manager->PlaySound(static_cast<SoundEnum>(0));
  manager->PlaySound(static_cast<SoundEnum>(7));
  ASSERT_TRUE(Loaded([&] { return Playing() == 2; }));
  const auto in0 = manager->effectSources()[0]->clip(), in7 = manager->effectSources()[1]->clip();

  // Sounds 1 to kEvictAt - 1 without 7 bring the cache to exactly kEvictAt clips. The wait is for
  // the cache and not for sources, because only eight of the ten are free.
  for (int i = 1; i < kEvictAt; ++i) {
    if (i != 7) manager->PlaySound(static_cast<SoundEnum>(i));
  }
  ASSERT_TRUE(Loaded([&] { return manager->cachedClipCount() == static_cast<size_t>(kEvictAt); }));
  // Source 2 holds one of the short clips. The shared pointer keeps the object alive, so loaded()
  // can be asked after the cache has dropped it.
  std::shared_ptr<engine::AudioClip> idle = manager->effectSources()[2]->clip();
  ASSERT_TRUE(idle && idle->loaded());
  // The short sounds must end first: a clip still playing would be kept and the count below would
  // be higher than 3.
  ASSERT_TRUE(StepUntil([&] { return Playing() == 2; }));

  // The cache is full when this load comes in: the idle clips go, 0 and 7 stay, and the new one
  // makes 3. Clearing before storing keeps the new clip, not yet playing, out of the sweep.
  manager->PlaySound(static_cast<SoundEnum>(kEvictAt));
  ASSERT_TRUE(Loaded([&] { return manager->cachedClipCount() == 3u; }));
  EXPECT_FALSE(idle->loaded()) << "an idle clip is released";
  EXPECT_TRUE(in0->loaded() && in7->loaded()) << "clips in use stay";
  EXPECT_TRUE(manager->effectSources()[0]->isPlaying());
  EXPECT_TRUE(manager->effectSources()[1]->isPlaying());
}

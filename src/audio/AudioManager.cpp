/*
 * Plays effects on a fixed pool of sources and music on a source of its own. An effect is looked
 * up by its enum, then its clip by the sound's id in the cache; a clip that is not there is loaded
 * by a routine whose completion stores it and starts it. The sources are made in OnFirstFrame, so
 * an effect that reaches the pool earlier is dropped. Music is tracked by path and by the clip
 * last loaded, which together decide what StopMusic may unload. Volumes are kept in the mixer, not
 * here.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <utility>

#include "audio/AudioConfig.h"
#include "audio/AudioUtil.h"
#include "audio/MusicInfo.h"
#include "audio/SoundInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/WebRequest.h"

namespace {
// Parameter names as the mixer knows them; a name it does not have makes ReadVolume return 1.
constexpr const char* kSoundVolume = "SoundVolume";
constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kDuckValue = "DuckValue";

void LogError(const std::string& message) { engine::Log::Error(message); }
}  // namespace

engine::Handle<AudioManager> AudioManager::instance;

IAudioManager* AudioManager::Instance() { return instance.get(); }

void AudioManager::OnCreated() {
  // The first manager keeps the role. A later one returns here, before its object is marked to
  // survive scene loads.
  if (instance.IsSet()) return;
  instance = this;
  sceneObject().SetSurvivesSceneLoads();
}

void AudioManager::OnFirstFrame() {
  for (int i = 0; i < AudioConfig::MaxConcurrentSound; ++i) {
    auto* source = sceneObject().AddComponent<engine::AudioSource>();
    source->SetOutputGroup(soundMixerGroup);
    soundAudioSources.emplace_back(source);
  }
  // Kept out of the effect pool, so a burst of effects cannot take the music's source.
  musicAudioSource = sceneObject().AddComponent<engine::AudioSource>();
  musicAudioSource->SetOutputGroup(musicMixerGroup);
}

void AudioManager::OnDestroyed() {
  // The engine can go away (tests, a restart); a stale instance would shadow the next manager.
  if (instance.raw() == this) instance.reset();
}

// ---- effects ---------------------------------------------------------------------------------

void AudioManager::RegistSound(SoundEnum soundEnum, std::shared_ptr<SoundInfo> soundInfo) {
  if (!soundInfo) {
    LogError("RegistSound without a SoundInfo: " + ToString(soundEnum));
    return;
  }
  // The first registration of an enum stays; a second one leaves it unchanged and its SoundInfo is
  // not used.
  soundDict.try_emplace(soundEnum, std::move(soundInfo));
}

void AudioManager::PlaySound(SoundEnum soundEnum) { PlaySound(soundEnum, nullptr); }

// onSuccess is called once the clip's length has passed, not when it starts, and not at all when
// the sound fails to load or finds no free source.
void AudioManager::PlaySound(SoundEnum soundEnum, std::function<void()> onSuccess) {
  auto registered = soundDict.find(soundEnum);
  if (registered == soundDict.end()) {
    LogError("Please register sound enum: " + ToString(soundEnum));
    return;
  }
  // A shared copy, because the completion below may run frames later and still needs the
  // description.
  std::shared_ptr<SoundInfo> info = registered->second;
  if (auto cached = soundCache.find(info->Id()); cached != soundCache.end()) {
    if (cached->second->loaded()) {
      PlaySound(cached->second, info->Volume(), info->Loop(), info->DuckValue(), std::move(onSuccess));
      return;
    }
    soundCache.erase(cached);  // unloaded by its holder: load it afresh
  }
  StartRoutine(LoadAudioClipCo(
      info->FilePath(), info->Streaming(),
      [this, info, onSuccess = std::move(onSuccess)](AudioClipPtr clip) {
        // Evicts before storing: the new clip is not playing yet, so the other order could unload
        // it as idle just before its first play.
        EvictSoundCache();
        soundCache[info->Id()] = clip;
        PlaySound(clip, info->Volume(), info->Loop(), info->DuckValue(), onSuccess);
      },
      LogError));
}

void AudioManager::LoadSound(SoundEnum soundEnum) {
  auto registered = soundDict.find(soundEnum);
  if (registered == soundDict.end()) {
    LogError("Please register sound enum: " + ToString(soundEnum));
    return;
  }
  std::shared_ptr<SoundInfo> info = registered->second;
  if (HasLoaded(info->Id())) return;
  StartRoutine(LoadAudioClipCo(
      info->FilePath(), info->Streaming(),
      [this, id = info->Id()](AudioClipPtr clip) {
        if (HasLoaded(id)) return;  // a play loaded it meanwhile
        EvictSoundCache();
        soundCache[id] = std::move(clip);
      },
      LogError));
}

bool AudioManager::HasLoaded(int64_t soundId) const {
  auto cached = soundCache.find(soundId);
  // An entry alone does not count, as another holder of the clip may have unloaded it.
  return cached != soundCache.end() && cached->second->loaded();
}

void AudioManager::PlaySound(AudioClipPtr clip) { PlaySound(std::move(clip), 1.0f, false, 0.0f, nullptr); }

void AudioManager::PlaySound(AudioClipPtr clip, std::function<void()> onSuccess) {
  PlaySound(std::move(clip), 1.0f, false, 0.0f, std::move(onSuccess));
}

void AudioManager::PlaySound(AudioClipPtr clip, float volume, bool loop) {
  PlaySound(std::move(clip), volume, loop, 0.0f, nullptr);
}

void AudioManager::PlaySound(AudioClipPtr clip, float volume, bool loop, float duckValue,
                             std::function<void()> onSuccess) {
  if (!clip || !clip->loaded()) return;
  auto free = std::find_if(soundAudioSources.begin(), soundAudioSources.end(),
                           [](const auto& s) { return s && !s->isPlaying(); });
  // With all ten sources busy the new effect is dropped rather than cutting off one that is
  // playing.
  if (free == soundAudioSources.end()) return;
  engine::AudioSource& source = **free;
  source.SetClip(clip);
  source.SetVolume(volume);
  source.SetLoop(loop);
  // Routed before it starts, so its first samples already have the group's level.
  if (duckValue > 0) {
    source.SetOutputGroup(duckSoundMixerGroup);
    if (mixer) mixer->SetFloat(kDuckValue, AudioUtil::DuckToDb(duckValue));
  } else {
    // Set on each play, because the source may still be routed to the duck group from an earlier
    // one.
    source.SetOutputGroup(soundMixerGroup);
  }
  source.Play();
  if (onSuccess) StartRoutine(PlayedCo(clip->length(), std::move(onSuccess)));
}

engine::Routine AudioManager::PlayedCo(float seconds, std::function<void()> onSuccess) {
  // Waits for the clip's length and does not look at the source, so a looping effect reports after
  // its first pass.
  co_await engine::WaitSeconds{seconds};
  onSuccess();
}

void AudioManager::StopSound(SoundEnum soundEnum) {
  auto registered = soundDict.find(soundEnum);
  if (registered == soundDict.end()) return;
  // A sound with no cached clip has nothing to stop. The clip is the only link from an enum to the
  // sources playing it.
  if (auto cached = soundCache.find(registered->second->Id()); cached != soundCache.end()) StopSound(cached->second);
}

void AudioManager::StopSound(const AudioClipPtr& clip) {
  if (!clip) return;
  for (auto& source : soundAudioSources) {
    // Compares clips, so overlapping plays of one effect all stop together.
    if (source && source->isPlaying() && source->clip() == clip) source->Stop();
  }
}

bool AudioManager::IsPlayingOnEffectSource(const AudioClipPtr& clip) const {
  return std::any_of(soundAudioSources.begin(), soundAudioSources.end(),
                     [&](const auto& s) { return s && s->isPlaying() && s->clip() == clip; });
}

void AudioManager::EvictSoundCache() {
  // Does nothing up to 99 clips. At 100, with 3 of them playing, the 97 idle ones go at once and
  // the cache starts refilling from 3.
  if (soundCache.size() < static_cast<size_t>(AudioConfig::MaxSoundCache)) return;
  std::erase_if(soundCache, [this](auto& entry) {
    if (IsPlayingOnEffectSource(entry.second)) return false;
    // Dropping the pointer would not be enough: an idle source can still hold the clip from its
    // last play.
    entry.second->Unload();
    return true;
  });
}

// ---- loading ---------------------------------------------------------------------------------

engine::Routine AudioManager::LoadAudioClipCo(std::string path, bool streaming, ClipAction onSuccess,
                                              ErrorAction onError) {
  // The path is a by-value parameter, so the routine owns it across the wait and can still name it
  // in the error.
  auto request = engine::WebRequest::Get(path);
  request->Send();
  // A named awaiter: GCC 12 destroys a capturing lambda twice inside a temporary one.
  engine::WaitUntil done{[request] { return request->isDone(); }};
  co_await done;
  // Bytes that arrive but are not a sound fail like a missing file, rather than in silence.
  AudioClipPtr clip;
  if (request->error().empty()) clip = engine::AudioClip::FromBytes(request->TakeData(), path, streaming);
  if (clip) {
    if (onSuccess) onSuccess(std::move(clip));
  } else if (onError) {
    onError("Fail to load audio clip: " + path);
  }
}

// ---- music -----------------------------------------------------------------------------------

void AudioManager::PlayMusic(const MusicInfo& musicInfo) {
  // Asking for the current track again lets it play on without a restart. The path is set before
  // the load, so this also holds while the track is still loading.
  if (musicFilePath == musicInfo.FilePath()) return;
  // Must come before the new path is stored: StopMusic reads the old one to decide on unloading,
  // then clears it.
  StopMusic();
  musicFilePath = musicInfo.FilePath();
  // A load that completes after StopMusic still plays: the completions apply in their order.
  StartRoutine(LoadAudioClipCo(
      musicInfo.FilePath(), musicInfo.Streaming(),
      [this, volume = musicInfo.Volume(), loop = musicInfo.Loop()](AudioClipPtr clip) {
        if (!musicAudioSource) return;
        // Copied before the move below empties clip. StopMusic later compares the source's clip
        // with this one to tell a loaded clip from one handed in.
        loadedMusicClip = clip;
        musicAudioSource->SetClip(std::move(clip));
        musicAudioSource->SetVolume(volume);
        musicAudioSource->SetLoop(loop);
        musicAudioSource->Play();
      },
      LogError));
}

void AudioManager::PlayMusic(AudioClipPtr clip) { PlayMusic(std::move(clip), 1.0f, true); }

void AudioManager::PlayMusic(AudioClipPtr clip, float volume, bool loop) {
  // Runs before the null check, so passing no clip simply stops the music. It also leaves
  // musicFilePath empty, which marks the new clip as the caller's and lets a later PlayMusic by
  // path go ahead.
  StopMusic();
  if (!clip || !musicAudioSource) return;
  musicAudioSource->SetClip(std::move(clip));
  musicAudioSource->SetVolume(volume);
  musicAudioSource->SetLoop(loop);
  musicAudioSource->Play();
}

void AudioManager::StopMusic() {
  if (musicAudioSource) {
    musicAudioSource->Stop();
    // Only a clip the manager loaded is freed; a clip handed in belongs to its caller.
    const AudioClipPtr& clip = musicAudioSource->clip();
    if (!musicFilePath.empty() && clip && clip == loadedMusicClip.lock()) {
      clip->Unload();
      // Comes after Unload, since clip may refer to the source's own pointer and be null from here
      // on.
      musicAudioSource->SetClip(nullptr);
    }
  }
  // Cleared even without a source, so the same track can be requested again.
  musicFilePath.clear();
}

// ---- volumes ---------------------------------------------------------------------------------

float AudioManager::ReadVolume(const char* parameter) const {
  float db = 0;
  // Without a mixer or the parameter, the volume reads as full rather than silent.
  if (!mixer || !mixer->GetFloat(parameter, db)) return 1.0f;
  return std::clamp(AudioUtil::DbToVolume(db), 0.0f, 1.0f);
}

void AudioManager::WriteVolume(const char* parameter, float volume) {
  // Clamped before the conversion to decibels: a volume of 1.4 is written as 1 and -0.2 as 0.
  if (mixer) mixer->SetFloat(parameter, AudioUtil::VolumeToDb(std::clamp(volume, 0.0f, 1.0f)));
}

float AudioManager::SoundVolume() const { return ReadVolume(kSoundVolume); }
void AudioManager::SetSoundVolume(float volume) { WriteVolume(kSoundVolume, volume); }
float AudioManager::MusicVolume() const { return ReadVolume(kMusicVolume); }
void AudioManager::SetMusicVolume(float volume) { WriteVolume(kMusicVolume, volume); }

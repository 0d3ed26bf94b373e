// The game's audio manager: registered effects on ten sources, a clip cache, music, volumes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/IAudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

// Lives in the start scene and survives every scene load. The first one created becomes
// Instance(); a later one is left as it is. Clips are loaded through web requests by frame
// routines on the manager, so a load ends with it. Loads are not tracked: playing a sound
// again before its first load finished loads it twice, and both copies play. Main thread only.
class AudioManager : public engine::Component, public IAudioManager {
 public:
  // nullptr until a manager is created, and again once it is destroyed.
  static IAudioManager* Instance();

  // Set on the scene object (scene content) before the first frame.
  std::shared_ptr<engine::AudioMixer> mixer;
  std::shared_ptr<engine::AudioMixerGroup> soundMixerGroup;
  std::shared_ptr<engine::AudioMixerGroup> musicMixerGroup;
  std::shared_ptr<engine::AudioMixerGroup> duckSoundMixerGroup;

  void RegistSound(SoundEnum soundEnum, std::shared_ptr<SoundInfo> soundInfo) override;
  void PlaySound(SoundEnum soundEnum) override;
  void PlaySound(SoundEnum soundEnum, std::function<void()> onSuccess) override;
  void LoadSound(SoundEnum soundEnum) override;
  void PlaySound(AudioClipPtr clip) override;
  void PlaySound(AudioClipPtr clip, std::function<void()> onSuccess) override;
  void PlaySound(AudioClipPtr clip, float volume, bool loop) override;
  void PlaySound(AudioClipPtr clip, float volume, bool loop, float duckValue, std::function<void()> onSuccess) override;
  void StopSound(SoundEnum soundEnum) override;
  void StopSound(const AudioClipPtr& clip) override;
  void PlayMusic(const MusicInfo& musicInfo) override;
  void PlayMusic(AudioClipPtr clip) override;
  void PlayMusic(AudioClipPtr clip, float volume, bool loop) override;
  void StopMusic() override;
  float SoundVolume() const override;
  void SetSoundVolume(float volume) override;
  float MusicVolume() const override;
  void SetMusicVolume(float volume) override;

  // For inspection: the effect sources in the order they are tried, the music source, and
  // the number of cached effect clips.
  const std::vector<engine::Handle<engine::AudioSource>>& effectSources() const { return soundAudioSources; }
  engine::AudioSource* musicSource() const { return musicAudioSource.get(); }
  size_t cachedClipCount() const { return soundCache.size(); }

  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  using ClipAction = std::function<void(AudioClipPtr)>;
  using ErrorAction = std::function<void(const std::string&)>;

  engine::Routine LoadAudioClipCo(std::string path, bool streaming, ClipAction onSuccess, ErrorAction onError);
  engine::Routine PlayedCo(float seconds, std::function<void()> onSuccess);
  void EvictSoundCache();
  bool HasLoaded(int64_t soundId) const;  // cached, and not unloaded by its holder since
  bool IsPlayingOnEffectSource(const AudioClipPtr& clip) const;
  float ReadVolume(const char* parameter) const;
  void WriteVolume(const char* parameter, float volume);

  static engine::Handle<AudioManager> instance;

  std::map<SoundEnum, std::shared_ptr<SoundInfo>> soundDict;
  std::unordered_map<int64_t, AudioClipPtr> soundCache;
  std::vector<engine::Handle<engine::AudioSource>> soundAudioSources;
  engine::Handle<engine::AudioSource> musicAudioSource;
  std::string musicFilePath;
  // The clip the manager itself loaded for the music source: the only music clip it frees.
  std::weak_ptr<engine::AudioClip> loadedMusicClip;
};

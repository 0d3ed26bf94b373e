// What the game asks of its audio manager: sound effects, music and the two volumes.
#pragma once

#include <functional>
#include <memory>

#include "audio/SoundEnum.h"

namespace engine {
class AudioClip;
}
class MusicInfo;
class SoundInfo;

using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

// Main thread only. An empty action is skipped; a null clip is ignored.
class IAudioManager {
 public:
  virtual ~IAudioManager() = default;

  // A second registration of the same sound is ignored.
  virtual void RegistSound(SoundEnum soundEnum, std::shared_ptr<SoundInfo> soundInfo) = 0;
  virtual void PlaySound(SoundEnum soundEnum) = 0;
  // `onSuccess` runs once the sound has played through (after one pass when it loops).
  virtual void PlaySound(SoundEnum soundEnum, std::function<void()> onSuccess) = 0;
  // Loads the sound's clip into the cache without playing it, so that its first play starts at
  // once, with no file read or decoding in the middle of play. A sound already cached is left
  // alone; a failed load is logged as a play's is.
  virtual void LoadSound(SoundEnum soundEnum) = 0;
  virtual void PlaySound(AudioClipPtr clip) = 0;
  virtual void PlaySound(AudioClipPtr clip, std::function<void()> onSuccess) = 0;
  virtual void PlaySound(AudioClipPtr clip, float volume, bool loop) = 0;
  // Plays on the first free effect source; with all of them busy the sound is dropped and
  // `onSuccess` never runs. A duck value above 0 routes it to the duck group.
  virtual void PlaySound(AudioClipPtr clip, float volume, bool loop, float duckValue,
                         std::function<void()> onSuccess) = 0;
  // Stops every effect source playing the sound's cached clip.
  virtual void StopSound(SoundEnum soundEnum) = 0;
  virtual void StopSound(const AudioClipPtr& clip) = 0;
  // Loads the file and plays it on the music source; the file already playing or loading
  // is left alone.
  virtual void PlayMusic(const MusicInfo& musicInfo) = 0;
  virtual void PlayMusic(AudioClipPtr clip) = 0;  // volume 1, looping
  virtual void PlayMusic(AudioClipPtr clip, float volume, bool loop) = 0;
  // Stops the music and frees a clip the manager loaded itself.
  virtual void StopMusic() = 0;
  // Linear 0 … 1, kept in the mixer's parameters "SoundVolume" and "MusicVolume".
  virtual float SoundVolume() const = 0;
  virtual void SetSoundVolume(float volume) = 0;
  virtual float MusicVolume() const = 0;
  virtual void SetMusicVolume(float volume) = 0;
};

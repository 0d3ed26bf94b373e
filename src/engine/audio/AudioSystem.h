// The engine's sound output: the chosen backend, every audio source, and per-frame gains.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineModule.h"

namespace engine {

class AudioBackend;
class AudioClip;
class AudioClipData;
class AudioSource;

// Made on first use with the null backend, which makes no sound and plays each clip for its
// length in scaled game time: tests and headless runs. The game switches to the device at
// start with UseDevice. After every frame the gains of the playing sources are brought up to
// date with their mixer groups, parameters and ducks. Main thread only.
class AudioSystem : public EngineModule {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // The running engine's (see Engine::GetOrAddModule).
  static AudioSystem& Get();

  // Opens the sound device through SDL_mixer. With no usable device (a machine without sound,
  // CI) it falls back to SDL's dummy driver; SDL_AUDIODRIVER picks another driver, e.g. "disk".
  // Without a real device it says one line, "sound off" and why, and keeps the audio library's
  // own messages off stderr. Returns false, logging why and staying silent, when nothing opens.
  // Call it before the first
  // clip is loaded or source played: doing it later is a programming error and throws.
  bool UseDevice();
  const char* backendName() const;

  float OutputVolume(const AudioSource& source) const;
  size_t sourceCount() const { return sources_.size(); }

  // Used by AudioClip::FromBytes.
  std::unique_ptr<AudioClipData> PrepareClip(const AudioClip& clip, std::vector<uint8_t>&& bytes, std::string& error);

  // While the application is paused every voice is held where it is, music included.
  bool paused() const { return paused_; }

  void AfterFrame() override;
  void Shutdown() override;
  void ApplicationPaused(bool paused) override;

 private:
  friend class AudioSource;
  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  void Start(AudioSource& source);
  void Stop(AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  void SetGain(AudioSource& source, float gain);
  bool DuckActive(const AudioMixer::Duck& duck) const;

  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  bool used_ = false;
  bool shutDown_ = false;
  bool paused_ = false;
};

}  // namespace engine

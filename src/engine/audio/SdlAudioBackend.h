// The device backend: SDL_mixer channels for decoded clips and its one music stream for streamed ones.
#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Voice i is mixing channel i. SDL_mixer mixes on its own audio thread; everything here runs
// on the main thread and reaches that thread only through SDL_mixer's calls, which lock it.
// SDL_mixer has a single music stream, so a streamed clip started on one voice ends the
// streamed clip of any other voice.
class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;

  // Opens the device SDL picks (SDL_AUDIODRIVER may name one); when that fails, SDL's dummy
  // driver, which consumes the output in real time, and `fellBack` says so (the reason is in
  // `error`). False, with the reasons, when neither opens.
  bool Open(std::string& error, bool& fellBack);

  const char* name() const override { return "sdl"; }
  std::unique_ptr<AudioClipData> Prepare(const AudioClip& clip, std::vector<uint8_t>&& bytes,
                                         std::string& error) override;
  int AddVoice() override;
  void RemoveVoice(int voice) override;
  void Start(int voice, const AudioClip& clip, bool loop, float gain) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetGain(int voice, float gain) override;
  void SetPaused(bool paused) override;
  bool paused() const { return paused_; }
  void Shutdown() override;

 private:
  class ClipData;
  bool TryOpen(std::string& error);

  std::vector<bool> voiceUsed_;   // one entry per allocated mixing channel
  std::vector<ClipData*> clips_;  // released at shutdown, before the mixer closes
  int musicVoice_ = -1;
  bool open_ = false;
  bool paused_ = false;
};

}  // namespace engine

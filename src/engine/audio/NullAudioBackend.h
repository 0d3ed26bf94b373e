// The silent backend of tests and headless runs: a clip plays for its length in game time.
#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Keeps time with the running engine's scaled clock, so a one-shot clip ends exactly when a
// routine waiting its length resumes. Holds no sound data.
class NullAudioBackend : public AudioBackend {
 public:
  // Room for the voices of a scene's sources up front, so a first overlap never grows the list.
  NullAudioBackend() { voices_.reserve(32); }
  const char* name() const override { return "null"; }
  std::unique_ptr<AudioClipData> Prepare(const AudioClip& clip, std::vector<uint8_t>&& bytes,
                                         std::string& error) override;
  int AddVoice() override;
  void RemoveVoice(int voice) override;
  void Start(int voice, const AudioClip& clip, bool loop, float gain) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetGain(int /*voice*/, float /*gain*/) override {}
  // Game time stands still while the application is paused, so the voices' ends keep.
  void SetPaused(bool /*paused*/) override {}
  void Shutdown() override { voices_.clear(); }

 private:
  struct Voice {
    bool used = false;
    bool playing = false;
    bool loop = false;
    double until = 0.0;  // scaled engine time at which a one-shot clip has run out
  };
  std::vector<Voice> voices_;
};

}  // namespace engine

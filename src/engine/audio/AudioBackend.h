// The seam between the engine's audio objects and what makes sound: a device or nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipData.h"

namespace engine {

class AudioClip;

// A voice is one source's slot for playback, addressed by a small index. Main thread only;
// a device backend keeps its own audio thread behind this.
class AudioBackend {
 public:
  AudioBackend() : token_(std::make_shared<const int>(0)) {}
  virtual ~AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;

  virtual const char* name() const = 0;
  // Makes the playback form of a clip whose header has been read; may keep `bytes` (streams).
  // nullptr with the reason in `error` when the backend cannot play it.
  virtual std::unique_ptr<AudioClipData> Prepare(const AudioClip& clip, std::vector<uint8_t>&& bytes,
                                                 std::string& error) = 0;
  virtual int AddVoice() = 0;  // -1 when no voice can be had
  virtual void RemoveVoice(int voice) = 0;
  // Starts the clip from its beginning on the voice, replacing what the voice played.
  virtual void Start(int voice, const AudioClip& clip, bool loop, float gain) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetGain(int voice, float gain) = 0;
  // Holds every voice where it is, or lets them all go on; voices started while held are held.
  virtual void SetPaused(bool paused) = 0;
  // Everything stops and every clip's playback form is released; the backend is not used again.
  virtual void Shutdown() = 0;

 private:
  friend class AudioClipData;
  std::shared_ptr<const int> token_;  // expires with the backend; see AudioClipData
};

}  // namespace engine

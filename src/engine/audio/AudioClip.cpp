/*
 * Turns encoded bytes into a playable clip: the header is probed first, then the audio system's
 * backend builds the playback form.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

AudioClip::AudioClip(std::string name, AudioFormat format, bool streaming)
    : name_(std::move(name)), format_(format), streaming_(streaming) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<uint8_t> bytes, std::string name, bool streaming,
                                                std::string* error) {
  std::string why;
  auto format = AudioFormat::Probe(bytes, why);
  std::shared_ptr<AudioClip> clip;
  if (format) {
    clip.reset(new AudioClip(std::move(name), *format, streaming));
    // The clip must exist first because the backend is handed it; without data it is dropped, so
    // callers get nullptr.
    clip->data_ = AudioSystem::Get().PrepareClip(*clip, std::move(bytes), why);
    if (!clip->data_) clip.reset();
  }
  if (!clip && error) *error = why;
  return clip;
}

void AudioClip::Unload() { data_.reset(); }

}  // namespace engine

// A sound loaded from the bytes of a WAV or MP3 file, decoded up front or streamed while it plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"

namespace engine {

class AudioClipData;

// Shared by whoever holds it (caches, sources); Unload frees the sound data at once, as
// destroying an asset does, and sources holding the clip fall silent. Main thread only.
class AudioClip {
 public:
  // Reads the bytes with the running engine's audio backend. A streamed clip keeps the encoded
  // bytes and decodes them while it plays (music); otherwise it is decoded now. nullptr, with
  // the reason in `error` if given, when the bytes are not a sound this engine can play.
  static std::shared_ptr<AudioClip> FromBytes(std::vector<uint8_t> bytes, std::string name, bool streaming,
                                              std::string* error = nullptr);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  float length() const { return static_cast<float>(format_.length()); }  // seconds
  const AudioFormat& format() const { return format_; }
  bool streaming() const { return streaming_; }
  bool loaded() const { return data_ != nullptr; }
  void Unload();

  // The backend's playback form; nullptr once unloaded.
  AudioClipData* data() const { return data_.get(); }

 private:
  AudioClip(std::string name, AudioFormat format, bool streaming);

  std::string name_;
  AudioFormat format_;
  bool streaming_;
  std::unique_ptr<AudioClipData> data_;
};

}  // namespace engine

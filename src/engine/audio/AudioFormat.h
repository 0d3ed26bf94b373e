// Reads the header of a WAV or MP3 file in memory: its kind, rate, channels and exact length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

enum class AudioEncoding { Wav, Mp3 };

// What a clip's bytes hold, without decoding them. Both audio backends trust this length, so
// a headless run times a clip exactly as the device would play it.
struct AudioFormat {
  AudioEncoding encoding = AudioEncoding::Wav;
  int sampleRate = 0;
  int channels = 0;
  int64_t frames = 0;  // samples per channel

  double length() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }

  // Recognises the bytes by their content, not by a file name. An MP3's length honours the
  // encoder's delay and padding when its info frame records them, as gapless decoders do.
  // nullopt, with the reason in `error`, for anything else or for a damaged header.
  static std::optional<AudioFormat> Probe(std::span<const uint8_t> bytes, std::string& error);
};

}  // namespace engine

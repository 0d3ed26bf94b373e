/*
 * Builds sound data byte by byte, so a test knows the exact rate, length and layout of what it
 * hands to the engine. Numbers and four-letter tags are appended in file order, and the total size
 * is filled in once the samples are written. The version taking seconds only fills in a shape and
 * passes it on. Bytes built here or read from disk become a clip, which can then be set on a new
 * scene object's audio source.
 */
#include "AudioBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace audiotest {
namespace {

// Appends the low `bytes` bytes, lowest first: 0x1234 in two bytes becomes 34 12. Higher bits are
// dropped, which also stores negative samples correctly in two's complement.
void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Tag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> Wav(const WavShape& s) {
  const int bytesPerSample = s.bits / 8;
  const uint32_t dataBytes = static_cast<uint32_t>(s.frames * s.channels * bytesPerSample);
  std::vector<uint8_t> out;
  Tag(out, "RIFF");
  Put(out, 0, 4);  // patched below
  Tag(out, "WAVE");
  if (s.oddChunkFirst) {
    Tag(out, "LIST");
    // The stated size is 3; the fourth byte is padding that a reader must skip without it being
    // counted.
    Put(out, 3, 4);
    out.insert(out.end(), {'a', 'b', 'c', 0});
  }
  const bool extensible = s.formatTag == 0xFFFE;
  Tag(out, "fmt ");
  // The extension adds 2 + 2 + 4 + 2 + 14 = 24 bytes to the basic 16.
  Put(out, extensible ? 40 : 16, 4);
  Put(out, static_cast<uint32_t>(s.formatTag), 2);
  Put(out, static_cast<uint32_t>(s.channels), 2);
  Put(out, static_cast<uint32_t>(s.rate), 4);
  Put(out, static_cast<uint32_t>(s.rate * s.channels * bytesPerSample), 4);
  Put(out, static_cast<uint32_t>(s.channels * bytesPerSample), 2);
  Put(out, static_cast<uint32_t>(s.bits), 2);
  if (extensible) {
    Put(out, 22, 2);
    Put(out, static_cast<uint32_t>(s.bits), 2);
    Put(out, 0, 4);
    Put(out, 1, 2);  // the sub-format GUID starts with the PCM tag
    out.insert(out.end(), 14, 0);
  }
  Tag(out, "data");
  Put(out, dataBytes, 4);
  for (int64_t i = 0; i < s.frames; ++i) {
    const double v = s.toneHz > 0 ? 0.5 * std::sin(2 * 3.14159265358979 * s.toneHz * i / s.rate) : 0.0;
    for (int c = 0; c < s.channels; ++c) {
      if (s.formatTag == 3) {
        float f = static_cast<float>(v);
        uint32_t u;
        std::memcpy(&u, &f, 4);
        Put(out, u, 4);
      } else if (s.bits == 8) {
        // 8-bit WAV samples are unsigned, so silence is 128, not 0.
        out.push_back(static_cast<uint8_t>(128 + std::lround(v * 127)));
      } else {
        // At 16 bits the scale is 32767, so the tone peaks near 16384.
        Put(out, static_cast<uint32_t>(std::lround(v * ((1 << (s.bits - 1)) - 1))), bytesPerSample);
      }
    }
  }
  // The RIFF size leaves out its own tag and size field: 16044 bytes in all give 16036.
  const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  return out;
}

std::vector<uint8_t> Wav(float seconds, double toneHz) {
  WavShape s;
  s.rate = toneHz > 0 ? 44100 : 8000;  // silence for timing only can be small
  s.frames = std::lround(seconds * s.rate);
  s.toneHz = toneHz;
  return Wav(s);
}

std::vector<uint8_t> Mp3Frames(int frames, bool id3) {
  std::vector<uint8_t> out;
  if (id3) {
    out.insert(out.end(), {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20});  // 20 bytes of tag body
    out.insert(out.end(), 20, 0);
  }
  // Sync, MPEG-1, layer III, no CRC; 128 kbit/s, 44.1 kHz, no padding; joint stereo.
  const uint8_t header[4] = {0xFF, 0xFB, 0x90, 0x40};
  const size_t frameBytes = 144 * 128000 / 44100;  // 417
  for (int f = 0; f < frames; ++f) {
    out.insert(out.end(), header, header + 4);
    out.insert(out.end(), frameBytes - 4, 0);
  }
  return out;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  // A file that cannot be opened yields an empty vector, not an error.
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::shared_ptr<engine::AudioClip> MakeClip(std::vector<uint8_t> bytes, bool streaming) {
  std::string error;
  auto clip = engine::AudioClip::FromBytes(std::move(bytes), "test", streaming, &error);
  // A failed load is recorded but does not stop the test, so the caller may receive a null clip.
  EXPECT_TRUE(clip) << error;
  return clip;
}

engine::AudioSource* MakeSpeaker(std::shared_ptr<engine::AudioClip> clip) {
  auto* s = engine::SceneObject::Create("speaker")->AddComponent<engine::AudioSource>();
  s->SetClip(std::move(clip));
  return s;
}

}  // namespace audiotest

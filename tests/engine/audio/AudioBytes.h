// Sound files built in memory for the audio tests: WAVs of any shape and bare MP3 frame runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace audiotest {

struct WavShape {
  int rate = 8000;
  int channels = 1;
  int bits = 16;
  int formatTag = 1;  // 1 PCM, 3 float, 0xFFFE extensible (PCM inside)
  int64_t frames = 8000;
  double toneHz = 0;           // 0: silence
  bool oddChunkFirst = false;  // an odd-sized chunk before "fmt ", padded as RIFF requires
};
std::vector<uint8_t> Wav(const WavShape& shape);
std::vector<uint8_t> Wav(float seconds, double toneHz = 0);

// `frames` MPEG-1 layer III frames at 128 kbit/s, 44.1 kHz, with an ID3v2 tag in front when asked.
std::vector<uint8_t> Mp3Frames(int frames, bool id3 = false);

std::vector<uint8_t> ReadFile(const std::string& path);

// A clip made from bytes (a failed load fails the test), and a new speaker object playing it.
std::shared_ptr<engine::AudioClip> MakeClip(std::vector<uint8_t> bytes, bool streaming = false);
engine::AudioSource* MakeSpeaker(std::shared_ptr<engine::AudioClip> clip);

}  // namespace audiotest

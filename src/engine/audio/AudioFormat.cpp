/*
 * Works out a sound's encoding, sample rate, channel count and length from its headers, without
 * decoding any audio. Probe sends RIFF/WAVE data to a walk over the WAV chunks and treats anything
 * else as MP3, after stepping over a leading ID3 tag. The MP3 length comes from the encoder's info
 * frame when it records a count, otherwise from hopping from header to header and counting.
 * Nothing is kept between calls, and each failure returns nullopt with the reason in `error`.
 */
#include "engine/audio/AudioFormat.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

uint32_t Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
// The readers check no bounds, so callers do that first. The top byte is widened before the shift
// because 128 or more would not fit a signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint32_t Be32(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// A tag that would run past the end counts as a mismatch, so callers need no length check first.
bool StartsWith(std::span<const uint8_t> b, size_t at, const char* tag) {
  const size_t n = std::strlen(tag);
  return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// ---- WAV: RIFF chunks "fmt " and "data" ------------------------------------------------------

constexpr uint32_t kWavePcm = 1;
constexpr uint32_t kWaveFloat = 3;
constexpr uint32_t kWaveExtensible = 0xFFFE;

std::optional<AudioFormat> ProbeWav(std::span<const uint8_t> b, std::string& error) {
  AudioFormat f;
  f.encoding = AudioEncoding::Wav;
  uint32_t blockAlign = 0;
  bool haveFmt = false;
  // The chunks begin after "RIFF", a four-byte size and "WAVE".
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + at;
    const uint64_t size = Le32(chunk + 4);
    const size_t body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Leaving the loop here reports a missing format chunk, since haveFmt is still false.
      if (size < 16 || body + 16 > b.size()) break;
      const uint8_t* p = b.data() + body;
      uint32_t tag = Le16(p);
      // The extensible form keeps the real encoding in the first two bytes of its sub-format GUID,
      // 24 bytes into the chunk. If the chunk is too short for that, the tag stays as it is and is
      // refused below.
      if (tag == kWaveExtensible && size >= 40 && body + 40 <= b.size()) tag = Le16(p + 24);
      f.channels = static_cast<int>(Le16(p + 2));
      f.sampleRate = static_cast<int>(Le32(p + 4));
      blockAlign = Le16(p + 12);
      const uint32_t bits = Le16(p + 14);
      if (tag != kWavePcm && tag != kWaveFloat) {
        error = "unsupported WAV encoding " + std::to_string(tag);
        return std::nullopt;
      }
      const bool bitsOk = tag == kWavePcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                          : (bits == 32 || bits == 64);
      // The block size must agree with the other fields: 16-bit stereo needs 2 * 16 / 8 = 4. That
      // also keeps it at 1 or more, so the division in the data chunk never divides by zero.
      if (!bitsOk || f.channels < 1 || f.channels > 8 || f.sampleRate < 1000 || f.sampleRate > 384000 ||
          blockAlign != f.channels * bits / 8) {
        error = "damaged WAV format chunk";
        return std::nullopt;
      }
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFmt) break;
      // A streamed or truncated file may claim more than it holds; count what is there.
      const uint64_t available = std::min<uint64_t>(size, b.size() - body);
      // A partial last frame is dropped: 1002 bytes in blocks of 4 give 250 frames.
      f.frames = static_cast<int64_t>(available / blockAlign);
      return f;
    }
    // Chunks are padded to an even length that the size field leaves out: a body of 5 bytes at 20
    // puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  error = haveFmt ? "WAV without sample data" : "WAV without a format chunk";
  return std::nullopt;
}

// ---- MP3: MPEG audio frame headers -----------------------------------------------------------

struct FrameHeader {
  int version = 0;  // 1, 2, or 25 for MPEG 2.5
  int layer = 0;
  int sampleRate = 0;
  int channels = 0;
  int samplesPerFrame = 0;
  size_t bytes = 0;
};

// In kbit/s, indexed by MPEG 1 or later, then layer - 1, then the header's bitrate index.
constexpr int kBitrates[2][3][15] = {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
                                      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
                                     {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
constexpr int kRates[3] = {44100, 48000, 32000};

std::optional<FrameHeader> ReadFrameHeader(std::span<const uint8_t> b, size_t at) {
  if (at + 4 > b.size()) return std::nullopt;
  const uint32_t h = Be32(b.data() + at);
  if ((h >> 21) != 0x7FF) return std::nullopt;
  const uint32_t versionBits = (h >> 19) & 3, layerBits = (h >> 17) & 3;
  const uint32_t bitrateIndex = (h >> 12) & 15, rateIndex = (h >> 10) & 3;
  // Free-format streams (bitrate index 0) have no frame length in the header; we do not read them.
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
    return std::nullopt;
  }
  FrameHeader f;
  f.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
  f.layer = 4 - static_cast<int>(layerBits);
  f.sampleRate = kRates[rateIndex] / (f.version == 1 ? 1 : f.version == 2 ? 2 : 4);
  f.channels = ((h >> 6) & 3) == 3 ? 1 : 2;
  const int bitrate = kBitrates[f.version == 1 ? 0 : 1][f.layer - 1][bitrateIndex] * 1000;
  const size_t padding = (h >> 9) & 1;
  if (f.layer == 1) {
    f.samplesPerFrame = 384;
    f.bytes = (12 * static_cast<size_t>(bitrate) / f.sampleRate + padding) * 4;
  } else {
    f.samplesPerFrame = f.layer == 3 && f.version != 1 ? 576 : 1152;
    // MPEG 1 Layer III at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418
    // with padding.
    f.bytes = static_cast<size_t>(f.samplesPerFrame / 8) * bitrate / f.sampleRate + padding;
  }
  return f;
}

// Bitrate and padding are left out because they may change from frame to frame within one stream.
bool SameStream(const FrameHeader& a, const FrameHeader& b) {
  return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

struct InfoFrame {
  int64_t frames = -1;  // audio frames after the info frame; -1 when not recorded
  int64_t trimmed = 0;  // encoder delay + padding, in samples
};

// The first frame of an encoder's output may be an info frame ("Xing" or "Info") instead of
// audio: it records the frame count and, from one encoder, the delay and padding to trim.
std::optional<InfoFrame> ReadInfoFrame(std::span<const uint8_t> b, size_t at, const FrameHeader& f) {
  const size_t sideInfo = f.version == 1 ? (f.channels == 1 ? 17 : 32) : (f.channels == 1 ? 9 : 17);
  size_t p = at + 4 + sideInfo;
  if (!StartsWith(b, p, "Xing") && !StartsWith(b, p, "Info")) return std::nullopt;
  if (p + 8 > b.size() || p + 8 > at + f.bytes) return std::nullopt;
  InfoFrame info;
  const uint32_t flags = Be32(b.data() + p + 4);
  p += 8;
  if (flags & 1) {
    if (p + 4 > b.size()) return std::nullopt;
    info.frames = Be32(b.data() + p);
    p += 4;
  }
  // The optional fields have fixed sizes and must be skipped exactly, or the encoder tag is looked
  // for in the wrong place.
  if (flags & 2) p += 4;
  if (flags & 4) p += 100;
  if (flags & 8) p += 4;
  if (StartsWith(b, p, "LAME") && p + 24 <= b.size()) {
    // Three bytes hold two 12-bit numbers: 24 04 50 in hex gives a delay of 576 and a padding of
    // 1104, so 1680 samples are trimmed.
    const uint8_t* d = b.data() + p + 21;
    const int delay = (d[0] << 4) | (d[1] >> 4);
    const int padding = ((d[1] & 0x0F) << 8) | d[2];
    info.trimmed = delay + padding;
  }
  return info;
}

std::optional<AudioFormat> ProbeMp3(std::span<const uint8_t> b, size_t at, std::string& error) {
  while (at < b.size() && b[at] == 0) ++at;  // some taggers pad with zeros
  const auto first = ReadFrameHeader(b, at);
  if (!first || at + first->bytes > b.size()) {
    error = "not a WAV or MP3 file";
    return std::nullopt;
  }
  // One header can be chance; a second one right behind it (or the end of the data) is not.
  if (at + first->bytes < b.size()) {
    auto second = ReadFrameHeader(b, at + first->bytes);
    // A file of a single frame may be followed directly by an ID3v1 tag, which starts with "TAG".
    if ((!second || !SameStream(*first, *second)) && !StartsWith(b, at + first->bytes, "TAG")) {
      error = "not a WAV or MP3 file";
      return std::nullopt;
    }
  }
  AudioFormat f;
  f.encoding = AudioEncoding::Mp3;
  f.sampleRate = first->sampleRate;
  f.channels = first->channels;

  int64_t trimmed = 0;
  if (auto info = ReadInfoFrame(b, at, *first)) {
    trimmed = info->trimmed;
    // The info frame holds no audio, so it is stepped over before any counting.
    at += first->bytes;
    if (info->frames >= 0) {
      // With 100 frames of 1152 samples and 1680 trimmed, the length is 113520.
      f.frames = std::max<int64_t>(0, info->frames * first->samplesPerFrame - trimmed);
      return f;
    }
  }
  int64_t count = 0;
  // Stops at a trailing tag, a different stream or a cut-off last frame. Free-format headers are
  // refused, so a frame's length is never zero and each step moves forward.
  while (auto h = ReadFrameHeader(b, at)) {
    if (!SameStream(*first, *h) || at + h->bytes > b.size()) break;
    ++count;
    at += h->bytes;
  }
  f.frames = std::max<int64_t>(0, count * first->samplesPerFrame - trimmed);
  return f;
}

}  // namespace

std::optional<AudioFormat> AudioFormat::Probe(std::span<const uint8_t> bytes, std::string& error) {
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) return ProbeWav(bytes, error);
  size_t start = 0;
  if (StartsWith(bytes, 0, "ID3") && bytes.size() >= 10) {
    const uint8_t* h = bytes.data();
    if ((h[6] | h[7] | h[8] | h[9]) & 0x80) {
      error = "damaged ID3 tag";
      return std::nullopt;
    }
    // The tag size carries seven bits per byte and excludes the ten-byte header and the optional
    // footer: size bytes 0, 0, 2, 1 mean 257, so audio starts at 267, or 277 with a footer. A
    // start past the end fails in ProbeMp3.
    start = 10 + ((h[6] << 21) | (h[7] << 14) | (h[8] << 7) | h[9]) + ((h[5] & 0x10) ? 10 : 0);
  }
  return ProbeMp3(bytes, start, error);
}

}  // namespace engine

/*
 * Generates, filters and stores sound as doubles, nominally in -1 to 1. Noise and the filters
 * carry state from one sample to the next, so a signal needs its own object and its samples in
 * order, while the oscillators depend only on the phase and frequency passed in. Finished buffers
 * are scaled or faded in place, and WriteWav turns them into 16-bit samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace soundgen {

// Xorshift would stay at zero forever, so the constructor replaces a zero seed. The top 53 bits
// divided by 2^52 give 0 up to just below 2, so the result can be -1 but never 1.
double Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

double LowPass::Process(double x, double cutoff) {
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
  y_ += a * (x - y_);
  return y_;
}

Svf::Out Svf::Process(double x, double cutoff, double q) {
  // The cap at kRate / 6 (7350 Hz) keeps f at or below 2 * sin(pi / 6) = 1.
  const double f = 2.0 * std::sin(kPi * std::min(cutoff, kRate / 6.0) / kRate);
  const double high = x - low_ - band_ / q;
  band_ += f * high;
  low_ += f * band_;
  return {low_, band_, high};
}

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

namespace {
// Smooths the step of a naive waveform over one sample either side, which removes most aliasing.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

double Saw(double phase, double freq) {
  const double t = phase - std::floor(phase);
  return 2.0 * t - 1.0 - PolyBlep(t, freq / kRate);
}

double Square(double phase, double freq, double width) {
  const double t = phase - std::floor(phase);
  const double dt = freq / kRate;
  double v = t < width ? 1.0 : -1.0;
  v += PolyBlep(t, dt);
  double u = t + 1.0 - width;
  u -= std::floor(u);
  v -= PolyBlep(u, dt);
  // Removes the constant offset: width 0.25 averages -0.5, so the levels become 1.5 and -0.5.
  return v - (2.0 * width - 1.0);
}

double Softclip(double x) { return std::tanh(x); }

void Normalize(std::vector<double>& samples, double peak) {
  double most = 0;
  for (double s : samples) most = std::max(most, std::abs(s));
  // Silent or empty input stays as it is, which avoids dividing by zero.
  if (most <= 0) return;
  for (double& s : samples) s *= peak / most;
}

void FadeTail(std::vector<double>& samples, double seconds, int channels) {
  const size_t frames = samples.size() / channels;
  const size_t n = std::min(frames, static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    const double g = static_cast<double>(i) / n;  // reaches 0 on the last frame
    for (int c = 0; c < channels; ++c) samples[(frames - 1 - i) * channels + c] *= g;
  }
}

namespace {
void Put16(std::FILE* f, uint32_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
void Put32(std::FILE* f, uint32_t v) {
  Put16(f, v & 0xFFFF);
  Put16(f, v >> 16);
}
}  // namespace

bool WriteWav(const std::string& path, const std::vector<double>& samples, int channels) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The size excludes the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the data
  // chunk's header.
  Put32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1);
  Put16(f, static_cast<uint32_t>(channels));
  Put32(f, kRate);
  Put32(f, static_cast<uint32_t>(kRate * channels * 2));
  Put16(f, static_cast<uint32_t>(channels * 2));
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, dataBytes);
  for (double s : samples) {
    const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
    // Going through int16_t keeps negative values in two's complement: -1.0 becomes -32767, or
    // 0x8001.
    Put16(f, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
  }
  return std::fclose(f) == 0;
}

}  // namespace soundgen

// Building blocks of the sound generator: a seeded noise source, filters and a WAV writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Deterministic noise, so every build writes the same bytes.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed ? seed : 1) {}
  double Next();  // uniform in -1 … 1

 private:
  uint64_t state_;
};

// One-pole low-pass; `cutoff` in Hz may change per sample.
class LowPass {
 public:
  double Process(double x, double cutoff);

 private:
  double y_ = 0;
};

// State-variable filter: band-pass and high-pass outputs of one resonant stage.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  Out Process(double x, double cutoff, double q);

 private:
  double low_ = 0, band_ = 0;
};

double Midi(int note);  // frequency of a MIDI note number (69 = A4 = 440 Hz)
// Oscillators of `phase` in cycles (any real number); their steps are smoothed against aliasing.
double Saw(double phase, double freq);
double Square(double phase, double freq, double width = 0.5);
double Softclip(double x);

// Scales so the loudest sample reaches `peak`.
void Normalize(std::vector<double>& samples, double peak);
// Fades the last `seconds` to zero so a sound never ends on a step.
void FadeTail(std::vector<double>& samples, double seconds, int channels = 1);

// 16-bit PCM; `samples` interleaved when `channels` is 2. False when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<double>& samples, int channels);

}  // namespace soundgen

#include "Music.h"

#include <cmath>

#include "Synth.h"

namespace soundgen {
namespace {

constexpr size_t kBeat = kRate / 2;  // 120 beats a minute: a whole number of samples per beat
constexpr size_t kEighth = kBeat / 2;
constexpr size_t kSixteenth = kBeat / 4;
constexpr size_t kBars = 4;
constexpr size_t kLength = kBars * 4 * kBeat;

// A stereo loop; writes past the end land at the start.
struct Loop {
  std::vector<double> left = std::vector<double>(kLength, 0.0);
  std::vector<double> right = std::vector<double>(kLength, 0.0);

  // pan -1 (left) … 1 (right), constant power.
  void Add(size_t at, const std::vector<double>& sound, double gain, double pan = 0.0) {
    const double angle = (pan + 1.0) * kPi / 4.0;
    const double gl = gain * std::cos(angle) * std::sqrt(2.0), gr = gain * std::sin(angle) * std::sqrt(2.0);
    for (size_t i = 0; i < sound.size(); ++i) {
      left[(at + i) % kLength] += sound[i] * gl;
      right[(at + i) % kLength] += sound[i] * gr;
    }
  }
};

double Seconds(size_t i) { return static_cast<double>(i) / kRate; }

std::vector<double> Kick() {
  std::vector<double> s(static_cast<size_t>(0.35 * kRate));
  Noise noise(3);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    const double freq = 48 + 95 * std::exp(-t / 0.03);
    phase += freq / kRate;
    const double click = t < 0.004 ? noise.Next() * (1 - t / 0.004) * std::min(1.0, t / 0.0003) * 0.3 : 0.0;
    s[i] = std::sin(2 * kPi * phase) * std::exp(-t / 0.14) * std::min(1.0, t / 0.0005) + click;
  }
  FadeTail(s, 0.03);
  return s;
}

std::vector<double> Snare() {
  std::vector<double> s(static_cast<size_t>(0.25 * kRate));
  Noise noise(5);
  Svf band;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    const double rattle = band.Process(noise.Next(), 1900, 0.9).band * std::exp(-t / 0.07);
    const double tone = std::sin(2 * kPi * 188 * t) * std::exp(-t / 0.045) * 0.6;
    s[i] = (rattle * 1.4 + tone) * std::min(1.0, t / 0.0008);
  }
  FadeTail(s, 0.04);
  return s;
}

std::vector<double> Hat() {
  std::vector<double> s(static_cast<size_t>(0.07 * kRate));
  Noise noise(11);
  Svf filter;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    s[i] = filter.Process(noise.Next(), 7500, 0.7).high * std::exp(-t / 0.014);
  }
  FadeTail(s, 0.02);
  return s;
}

// Notes are `length` samples long plus their release.
std::vector<double> Bass(int note, size_t length) {
  const double freq = Midi(note);
  std::vector<double> s(length + static_cast<size_t>(0.04 * kRate));
  LowPass filter, filter2;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    const double gate = i < length ? 1.0 : std::exp(-Seconds(i - length) / 0.01);
    const double cutoff = 260 + 1500 * std::exp(-t / 0.07);
    const double x = Saw(freq * t, freq) * 0.7 + std::sin(2 * kPi * freq * t) * 0.5;
    s[i] = filter2.Process(filter.Process(x, cutoff), cutoff * 1.5) * gate * std::min(1.0, t / 0.003);
  }
  FadeTail(s, 0.01);
  return s;
}

std::vector<double> PadVoice(int note, size_t length, double detuneCents) {
  const double freq = Midi(note) * std::pow(2.0, detuneCents / 1200.0);
  std::vector<double> s(length + static_cast<size_t>(0.45 * kRate));
  LowPass filter;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    const double env = std::min(1.0, t / 0.2) * (i < length ? 1.0 : std::exp(-Seconds(i - length) / 0.12));
    s[i] = filter.Process(Saw(freq * t, freq), 1500) * env;
  }
  FadeTail(s, 0.05);
  return s;
}

std::vector<double> Lead(int note, size_t length) {
  const double freq = Midi(note);
  std::vector<double> s(length + static_cast<size_t>(0.1 * kRate));
  LowPass filter;
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    const double vibrato = 1.0 + 0.003 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, std::max(0.0, t - 0.12) / 0.1);
    phase += freq * vibrato / kRate;
    const double env = std::min(1.0, t / 0.006) * (0.7 + 0.3 * std::exp(-t / 0.08)) *
                       (i < length ? 1.0 : std::exp(-Seconds(i - length) / 0.025));
    s[i] = filter.Process(Square(phase, freq, 0.32), 3800) * env;
  }
  FadeTail(s, 0.01);
  return s;
}

std::vector<double> Pluck(int note) {
  const double freq = Midi(note);
  std::vector<double> s(static_cast<size_t>(0.3 * kRate));
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    const double p = 2 * kPi * freq * t;
    s[i] = (std::sin(p) + 0.3 * std::sin(2 * p) * std::exp(-t / 0.04)) * std::exp(-t / 0.09) * std::min(1.0, t / 0.002);
  }
  FadeTail(s, 0.03);
  return s;
}

struct Chord {
  int bass;       // the root, low
  int pad[3];     // the voicing
  int arp[4];     // chord tones for the sparkle, high
};

// vi – IV – I – V in C: A minor, F, C, G.
constexpr Chord kChords[kBars] = {
    {45, {57, 60, 64}, {69, 72, 76, 81}},
    {41, {57, 60, 65}, {65, 69, 72, 77}},
    {48, {55, 60, 64}, {67, 72, 76, 79}},
    {43, {55, 59, 62}, {67, 71, 74, 79}},
};

struct Note {
  size_t bar, eighth;
  int note;
  size_t eighths;
};

// The hook; the last bar's held G5 falls back to the first bar's E5.
constexpr Note kMelody[] = {
    {0, 0, 76, 2}, {0, 2, 81, 1}, {0, 3, 79, 1}, {0, 4, 76, 2}, {0, 6, 74, 1}, {0, 7, 72, 1},
    {1, 0, 72, 2}, {1, 2, 74, 1}, {1, 3, 76, 1}, {1, 4, 77, 2}, {1, 6, 76, 1}, {1, 7, 72, 1},
    {2, 0, 79, 2}, {2, 2, 76, 1}, {2, 3, 72, 1}, {2, 4, 74, 2}, {2, 6, 76, 1}, {2, 7, 79, 1},
    {3, 0, 74, 2}, {3, 2, 71, 1}, {3, 3, 74, 1}, {3, 4, 79, 3},
};

}  // namespace

std::vector<double> MusicLoop() {
  Loop mix;
  const auto kick = Kick(), snare = Snare(), hat = Hat();
  for (size_t bar = 0; bar < kBars; ++bar) {
    const size_t barStart = bar * 4 * kBeat;
    const Chord& c = kChords[bar];
    for (size_t beat = 0; beat < 4; ++beat) {
      const size_t at = barStart + beat * kBeat;
      mix.Add(at, kick, 0.85);
      if (beat % 2 == 1) mix.Add(at, snare, 0.42, -0.05);
      mix.Add(at + kEighth, hat, 0.2, 0.35);
      mix.Add(at + kEighth + kSixteenth, hat, 0.07, 0.35);
    }
    // A short snare run into the top of the loop.
    if (bar == kBars - 1) {
      mix.Add(barStart + 3 * kBeat + kEighth, snare, 0.22, 0.1);
      mix.Add(barStart + 3 * kBeat + kEighth + kSixteenth, snare, 0.3, -0.1);
    }
    // Octave-jumping eighths in the bass drive the groove.
    for (size_t e = 0; e < 8; ++e) {
      mix.Add(barStart + e * kEighth, Bass(c.bass + (e % 2 ? 12 : 0), kEighth * 8 / 10), 0.42);
    }
    for (int i = 0; i < 3; ++i) {
      mix.Add(barStart, PadVoice(c.pad[i], 4 * kBeat, -7), 0.06, -0.6);
      mix.Add(barStart, PadVoice(c.pad[i], 4 * kBeat, 7), 0.06, 0.6);
    }
    static constexpr int kArpOrder[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (size_t s = 0; s < 16; ++s) {
      mix.Add(barStart + s * kSixteenth, Pluck(c.arp[kArpOrder[s % 8]]), 0.055, s % 2 ? 0.5 : -0.5);
    }
  }
  // The lead, with echoes three sixteenths apart, alternating sides.
  for (const Note& n : kMelody) {
    const size_t at = n.bar * 4 * kBeat + n.eighth * kEighth;
    const auto tone = Lead(n.note, n.eighths * kEighth * 9 / 10);
    mix.Add(at, tone, 0.3);
    const double echoes[3] = {0.32, 0.17, 0.08};
    for (size_t k = 0; k < 3; ++k) {
      mix.Add(at + (k + 1) * 3 * kSixteenth, tone, 0.3 * echoes[k], k % 2 ? 0.7 : -0.7);
    }
  }

  std::vector<double> out(2 * kLength);
  for (size_t i = 0; i < kLength; ++i) {
    out[2 * i] = Softclip(mix.left[i] * 1.1);
    out[2 * i + 1] = Softclip(mix.right[i] * 1.1);
  }
  Normalize(out, 0.85);
  return out;
}

}  // namespace soundgen

#include "Effects.h"

#include <cmath>

#include "Synth.h"

namespace soundgen {
namespace {

std::vector<double> Silence(double seconds) { return std::vector<double>(static_cast<size_t>(seconds * kRate), 0.0); }

double Decay(double t, double tau) { return std::exp(-t / tau); }

// A few milliseconds of rise so nothing starts on a step.
double Attack(double t, double seconds) { return t >= seconds ? 1.0 : t / seconds; }

}  // namespace

std::vector<double> Click() {
  auto out = Silence(0.045);
  Noise noise(7);
  Svf body;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double tick = std::sin(2 * kPi * 3100 * t) * Decay(t, 0.0025);
    const double knock = std::sin(2 * kPi * 1250 * t) * Decay(t, 0.006) * 0.6;
    const double snap = body.Process(noise.Next(), 5200, 1.4).band * Decay(t, 0.0015) * 0.8;
    out[i] = (tick + knock + snap) * Attack(t, 0.0004);
  }
  Normalize(out, 0.7);
  FadeTail(out, 0.01);
  return out;
}

std::vector<double> Coin() {
  auto out = Silence(0.6);
  // B5 then E6: the rising fourth reads as "got it". Partials 1, 2, 3 and a faint inharmonic
  // one give a bell's brightness without harshness.
  struct Note {
    double start, freq, tau;
  };
  const Note notes[] = {{0.0, 987.77, 0.05}, {0.075, 1318.51, 0.16}};
  for (const Note& n : notes) {
    for (size_t i = static_cast<size_t>(n.start * kRate); i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate - n.start;
      const double env = Attack(t, 0.002) * Decay(t, n.tau);
      const double p = 2 * kPi * n.freq * t;
      const double tone = std::sin(p) + 0.35 * std::sin(2 * p) * Decay(t, n.tau * 0.6) +
                          0.18 * std::sin(3 * p) * Decay(t, n.tau * 0.4) + 0.12 * std::sin(4.17 * p) * Decay(t, 0.02);
      out[i] += tone * env;
    }
  }
  Normalize(out, 0.8);
  FadeTail(out, 0.05);
  return out;
}

std::vector<double> Crash() {
  auto out = Silence(0.95);
  Noise noise(1234);
  LowPass crunch, rumble;
  Svf metal1, metal2;
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The body: a thump that falls from 140 Hz to 42 Hz.
    const double freq = 42 + 98 * Decay(t, 0.07);
    phase += freq / kRate;
    const double thump = std::sin(2 * kPi * phase) * Decay(t, 0.2) * Attack(t, 0.001);
    // Crumpling metal: noise that darkens as it dies, and two ringing panels.
    const double n = noise.Next();
    const double grit = crunch.Process(n, 700 + 7000 * Decay(t, 0.08)) * Decay(t, 0.22) * 1.6;
    const double ring = (metal1.Process(n, 2350, 18).band + metal2.Process(n, 3720, 22).band) * Decay(t, 0.13) * 0.35;
    const double low = rumble.Process(n, 180) * Decay(t, 0.35) * 2.5;
    // Debris: sparse clatters in the tail.
    const double clatter = (std::fmod(t * 13.7, 1.0) < 0.03 && t > 0.12) ? n * 0.25 * Decay(t, 0.3) : 0.0;
    out[i] = Softclip((thump * 1.1 + grit + ring + low + clatter) * 1.3) * Attack(t, 0.0008);
  }
  Normalize(out, 0.85);
  FadeTail(out, 0.15);
  return out;
}

std::vector<double> Whoosh() {
  auto out = Silence(1.0);
  Noise noise(99);
  Svf air, air2;
  LowPass roar;
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The band of air sweeps up as the rocket leaves and settles as it recedes.
    const double sweep = t < 0.25 ? 500 + 2900 * (t / 0.25) : 1300 + 2100 * Decay(t - 0.25, 0.2);
    const double n = noise.Next();
    const double whoosh = air2.Process(air.Process(n, sweep, 1.6).band, sweep, 1.6).band * 2.0;
    const double rumble = roar.Process(n, 160) * 3.0;
    const double ignite = t < 0.02 ? n * (1 - t / 0.02) * Attack(t, 0.001) * 0.5 : 0.0;
    // A faint falling tone, the motor's whine.
    const double freq = 240 - 90 * (t / 1.0);
    phase += freq / kRate;
    const double whine = Saw(phase, freq) * 0.05;
    const double swell = Attack(t, 0.06) * (t < 0.3 ? 1.0 : Decay(t - 0.3, 0.22));
    out[i] = (whoosh * 1.3 + rumble + whine) * swell + ignite;
  }
  Normalize(out, 0.85);
  FadeTail(out, 0.2);
  return out;
}

}  // namespace soundgen

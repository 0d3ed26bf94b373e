#include "Music.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <tuple>
#include <utility>

#include "Synth.h"

namespace soundgen {
namespace {

constexpr size_t kBeat = 21000;  // 126 beats a minute: a whole number of samples per beat
constexpr size_t kBar = 4 * kBeat;
constexpr size_t kEighth = kBeat / 2;
constexpr size_t kSixteenth = kBeat / 4;

double Seconds(size_t i) { return static_cast<double>(i) / kRate; }

// A stereo track of a fixed length; writes past the end land at the start.
struct Track {
  explicit Track(size_t length) : left(length, 0.0), right(length, 0.0) {}
  std::vector<double> left, right;

  // pan -1 (left) … 1 (right), constant power.
  void Add(size_t at, const std::vector<double>& sound, double gain, double pan = 0.0) {
    const size_t n = left.size();
    const double angle = (pan + 1.0) * kPi / 4.0;
    const double gl = gain * std::cos(angle) * std::sqrt(2.0), gr = gain * std::sin(angle) * std::sqrt(2.0);
    for (size_t i = 0; i < sound.size(); ++i) {
      left[(at + i) % n] += sound[i] * gl;
      right[(at + i) % n] += sound[i] * gr;
    }
  }
};

// ---- Instruments ---------------------------------------------------------------------------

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

// `tau` sets closed (short) or open (ringing).
std::vector<double> Hat(double tau) {
  std::vector<double> s(static_cast<size_t>((tau * 5 + 0.01) * kRate));
  Noise noise(11);
  LowPass body;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    // Noise less its lows: a resonant filter this near the top of the band would ring at Nyquist.
    const double n = noise.Next();
    s[i] = (n - body.Process(n, 7000)) * std::exp(-t / tau) * std::min(1.0, t / 0.0004);
  }
  FadeTail(s, 0.02);
  return s;
}

// A wash that marks the top of a section.
std::vector<double> Cymbal() {
  std::vector<double> s(static_cast<size_t>(1.8 * kRate));
  Noise noise(17);
  LowPass body;
  Svf shimmer;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    const double n = noise.Next();
    const double wash = (n - body.Process(n, 5000)) + shimmer.Process(n, 4300, 6).band * 0.5;
    s[i] = wash * std::exp(-t / 0.55) * std::min(1.0, t / 0.001);
  }
  FadeTail(s, 0.3);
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
  // High notes get a darker filter so the chorus sings rather than whistles.
  const double cutoff = std::min(3800.0, 1200.0 + 2.5 * freq);
  std::vector<double> s(length + static_cast<size_t>(0.1 * kRate));
  LowPass filter;
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = Seconds(i);
    const double vibrato = 1.0 + 0.003 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, std::max(0.0, t - 0.12) / 0.1);
    phase += freq * vibrato / kRate;
    const double env = std::min(1.0, t / 0.006) * (0.7 + 0.3 * std::exp(-t / 0.08)) *
                       (i < length ? 1.0 : std::exp(-Seconds(i - length) / 0.025));
    s[i] = filter.Process(Square(phase, freq, 0.32), cutoff) * env;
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

// Renders each distinct note once: the track repeats the same few hundred times.
template <typename Key, typename Make>
class Cache {
 public:
  explicit Cache(Make make) : make_(std::move(make)) {}
  const std::vector<double>& Get(const Key& key) {
    auto it = sounds_.find(key);
    if (it == sounds_.end()) it = sounds_.emplace(key, std::apply(make_, key)).first;
    return it->second;
  }

 private:
  Make make_;
  std::map<Key, std::vector<double>> sounds_;
};

// ---- The score -----------------------------------------------------------------------------

struct Chord {
  int bass;    // the root, low
  int pad[3];  // the voicing
  int arp[4];  // chord tones for the sparkle, high
};

constexpr Chord kAm{45, {57, 60, 64}, {69, 72, 76, 81}};
constexpr Chord kF{41, {57, 60, 65}, {65, 69, 72, 77}};
constexpr Chord kC{48, {55, 60, 64}, {67, 72, 76, 79}};
constexpr Chord kG{43, {55, 59, 62}, {67, 71, 74, 79}};
constexpr Chord kDm{38, {57, 62, 65}, {62, 65, 69, 74}};
constexpr Chord kEm{40, {55, 59, 64}, {64, 67, 71, 76}};

struct Note {
  size_t bar, eighth;  // bar within its section
  int note;
  size_t eighths;
};

// A quiet first telling of the tune, low in the lead's range.
constexpr Note kVerse[] = {
    {0, 0, 69, 2}, {0, 2, 72, 1}, {0, 3, 76, 1}, {0, 4, 74, 2}, {0, 6, 72, 2}, {1, 0, 69, 3},
    {1, 3, 67, 1}, {1, 4, 69, 2}, {1, 6, 72, 2}, {2, 0, 67, 2}, {2, 2, 64, 1}, {2, 3, 67, 1},
    {2, 4, 72, 2}, {2, 6, 76, 2}, {3, 0, 74, 4}, {3, 4, 71, 2}, {3, 6, 67, 2}, {4, 0, 69, 2},
    {4, 2, 72, 1}, {4, 3, 76, 1}, {4, 4, 81, 2}, {4, 6, 79, 1}, {4, 7, 76, 1}, {5, 0, 77, 2},
    {5, 2, 76, 1}, {5, 3, 72, 1}, {5, 4, 69, 2}, {5, 6, 72, 2}, {6, 0, 76, 2}, {6, 2, 79, 2},
    {6, 4, 76, 1}, {6, 5, 74, 1}, {6, 6, 72, 2}, {7, 0, 74, 3}, {7, 3, 71, 1}, {7, 4, 74, 4},
};

// The hook: up an octave, syncopated, climbing to its peak in the seventh bar.
constexpr Note kChorus[] = {
    {0, 0, 81, 1}, {0, 1, 79, 1}, {0, 2, 81, 2}, {0, 4, 84, 2}, {0, 6, 81, 2}, {1, 0, 79, 1},
    {1, 1, 77, 1}, {1, 2, 79, 2}, {1, 4, 83, 2}, {1, 6, 79, 2}, {2, 0, 76, 2}, {2, 2, 79, 1},
    {2, 3, 84, 3}, {2, 6, 83, 1}, {2, 7, 79, 1}, {3, 0, 81, 4}, {3, 4, 76, 2}, {3, 6, 79, 2},
    {4, 0, 81, 1}, {4, 1, 79, 1}, {4, 2, 81, 2}, {4, 4, 84, 2}, {4, 6, 81, 2}, {5, 0, 79, 1},
    {5, 1, 77, 1}, {5, 2, 79, 2}, {5, 4, 83, 2}, {5, 6, 79, 2}, {6, 0, 76, 1}, {6, 1, 79, 1},
    {6, 2, 84, 2}, {6, 4, 86, 2}, {6, 6, 88, 2}, {7, 0, 84, 3}, {7, 3, 83, 1}, {7, 4, 81, 4},
};

// Long notes that rise into the second chorus.
constexpr Note kBridge[] = {
    {0, 0, 74, 6}, {0, 6, 72, 2}, {1, 0, 71, 6}, {1, 6, 74, 2},
    {2, 0, 77, 4}, {2, 4, 76, 4}, {3, 0, 74, 4}, {3, 4, 79, 4},
};

// The hook's little sister; its held G5 falls back to the intro's A minor.
constexpr Note kOutro[] = {
    {0, 0, 76, 2}, {0, 2, 81, 1}, {0, 3, 79, 1}, {0, 4, 76, 2}, {0, 6, 74, 1}, {0, 7, 72, 1},
    {1, 0, 72, 2}, {1, 2, 74, 1}, {1, 3, 76, 1}, {1, 4, 77, 2}, {1, 6, 76, 1}, {1, 7, 72, 1},
    {2, 0, 79, 2}, {2, 2, 76, 1}, {2, 3, 72, 1}, {2, 4, 74, 2}, {2, 6, 76, 1}, {2, 7, 79, 1},
    {3, 0, 74, 2}, {3, 2, 71, 1}, {3, 3, 74, 1}, {3, 4, 79, 3},
};

enum class Hats { Closed, Open };
enum class Fill { None, Pickup, Roll };

struct Section {
  std::span<const Chord* const> chords;  // one a bar
  std::span<const Note> melody;
  double leadGain;
  bool doubled;     // the lead doubled an octave down
  size_t kickFrom;  // the first bar with the four-on-the-floor
  size_t bassFrom;  // the first bar with bass
  bool snare;       // backbeat on 2 and 4
  Hats hats;
  Fill fill;    // in the section's last bar, into the next
  bool cymbal;  // a wash on the downbeat
  double padGain;
};

constexpr const Chord* kHome[] = {&kAm, &kF, &kC, &kG};
constexpr const Chord* kVerseChords[] = {&kAm, &kF, &kC, &kG, &kAm, &kF, &kC, &kG};
constexpr const Chord* kChorusChords[] = {&kF, &kG, &kC, &kAm, &kF, &kG, &kC, &kAm};
constexpr const Chord* kBridgeChords[] = {&kDm, &kEm, &kF, &kG};

// The outro keeps the groove going so its end runs straight back into the intro.
const Section kSections[] = {
    {kHome, {}, 0.0, false, 0, 2, false, Hats::Closed, Fill::Pickup, false, 0.075},
    {kVerseChords, kVerse, 0.26, false, 0, 0, true, Hats::Closed, Fill::Pickup, true, 0.06},
    {kChorusChords, kChorus, 0.27, false, 0, 0, true, Hats::Open, Fill::None, true, 0.07},
    {kBridgeChords, kBridge, 0.24, false, 2, 0, false, Hats::Closed, Fill::Roll, true, 0.08},
    {kChorusChords, kChorus, 0.27, true, 0, 0, true, Hats::Open, Fill::Pickup, true, 0.07},
    {kHome, kOutro, 0.22, false, 0, 0, true, Hats::Closed, Fill::None, false, 0.065},
};

size_t TotalBars() {
  size_t bars = 0;
  for (const Section& s : kSections) bars += s.chords.size();
  return bars;
}

// The pads dip under each kick, which gives the groove its push; the dip eases in over a few
// milliseconds, since a sudden drop in a held chord clicks.
double Duck(size_t sampleInBeat) {
  const double t = Seconds(sampleInBeat);
  return 1.0 - 0.45 * std::min(1.0, t / 0.005) * std::exp(-t / 0.09);
}

}  // namespace

std::vector<double> MusicLoop() {
  const size_t length = TotalBars() * kBar;
  Track mix(length), pads(length);
  std::vector<bool> kickInBar(TotalBars(), false);

  const auto kick = Kick(), snare = Snare(), hat = Hat(0.014), openHat = Hat(0.05), cymbal = Cymbal();
  auto bassOf = [](int note) { return Bass(note, kEighth * 8 / 10); };
  Cache<std::tuple<int>, decltype(bassOf)> bass(bassOf);
  Cache<std::tuple<int>, decltype(&Pluck)> pluck(&Pluck);
  auto padOf = [](int note, double cents) { return PadVoice(note, kBar, cents); };
  Cache<std::tuple<int, double>, decltype(padOf)> pad(padOf);

  size_t firstBar = 0;
  for (const Section& sec : kSections) {
    const size_t sectionStart = firstBar * kBar;
    const size_t bars = sec.chords.size();
    if (sec.cymbal) mix.Add(sectionStart, cymbal, 0.16, 0.3);
    for (size_t b = 0; b < bars; ++b) {
      const size_t barStart = sectionStart + b * kBar;
      const Chord& c = *sec.chords[b];
      const bool last = b + 1 == bars;
      const bool kicks = b >= sec.kickFrom;
      kickInBar[firstBar + b] = kicks;
      for (size_t beat = 0; beat < 4; ++beat) {
        const size_t at = barStart + beat * kBeat;
        if (kicks) mix.Add(at, kick, 0.85);
        if (sec.snare && beat % 2 == 1) mix.Add(at, snare, 0.42, -0.05);
        if (sec.hats == Hats::Open) {
          mix.Add(at + kEighth, openHat, 0.16, 0.35);
          mix.Add(at + kSixteenth, hat, 0.06, -0.3);
        } else {
          mix.Add(at + kEighth, hat, 0.2, 0.35);
        }
        mix.Add(at + kEighth + kSixteenth, hat, 0.07, 0.35);
      }
      if (last && sec.fill == Fill::Pickup) {
        mix.Add(barStart + 3 * kBeat + kEighth, snare, 0.22, 0.1);
        mix.Add(barStart + 3 * kBeat + kEighth + kSixteenth, snare, 0.3, -0.1);
      }
      if (last && sec.fill == Fill::Roll) {
        // Sixteenths that swell through the bar.
        for (size_t s = 0; s < 16; ++s) {
          mix.Add(barStart + s * kSixteenth, snare, 0.1 + 0.25 * static_cast<double>(s) / 15, s % 2 ? 0.15 : -0.15);
        }
      }
      // Octave-jumping eighths in the bass drive the groove.
      if (b >= sec.bassFrom) {
        for (size_t e = 0; e < 8; ++e) mix.Add(barStart + e * kEighth, bass.Get({c.bass + (e % 2 ? 12 : 0)}), 0.42);
      }
      for (int note : c.pad) {
        pads.Add(barStart, pad.Get({note, -7.0}), sec.padGain, -0.6);
        pads.Add(barStart, pad.Get({note, 7.0}), sec.padGain, 0.6);
      }
      static constexpr int kArpOrder[8] = {0, 1, 2, 3, 2, 1, 2, 1};
      for (size_t s = 0; s < 16; ++s) {
        mix.Add(barStart + s * kSixteenth, pluck.Get({c.arp[kArpOrder[s % 8]]}), 0.055, s % 2 ? 0.5 : -0.5);
      }
    }
    // The lead, with echoes three sixteenths apart, alternating sides.
    for (const Note& n : sec.melody) {
      const size_t at = sectionStart + n.bar * kBar + n.eighth * kEighth;
      const size_t held = n.eighths * kEighth * 9 / 10;
      const auto tone = Lead(n.note, held);
      mix.Add(at, tone, sec.leadGain);
      if (sec.doubled) mix.Add(at, Lead(n.note - 12, held), sec.leadGain * 0.45, -0.2);
      const double echoes[3] = {0.32, 0.17, 0.08};
      for (size_t k = 0; k < 3; ++k) {
        mix.Add(at + (k + 1) * 3 * kSixteenth, tone, sec.leadGain * echoes[k], k % 2 ? 0.7 : -0.7);
      }
    }
    firstBar += bars;
  }

  // Just enough drive that only the kick's peaks round off; more would muddy the chords under it.
  constexpr double kDrive = 0.6;
  std::vector<double> out(2 * length);
  for (size_t i = 0; i < length; ++i) {
    const double duck = kickInBar[i / kBar] ? Duck(i % kBeat) : 1.0;
    out[2 * i] = Softclip((mix.left[i] + pads.left[i] * duck) * kDrive);
    out[2 * i + 1] = Softclip((mix.right[i] + pads.right[i] * duck) * kDrive);
  }
  Normalize(out, 0.85);
  return out;
}

}  // namespace soundgen

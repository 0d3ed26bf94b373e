/*
 * Voices are slots in one vector, and the index AddVoice returns is what the other calls take.
 * Nothing runs in the background: Start stores an end time, and IsPlaying compares it with the
 * clock when asked.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// The engine's routines resume with the same tolerance, so both agree on the ending frame.
constexpr double kTimeEpsilon = 1e-6;

double Now() { return Engine::HasCurrent() ? Engine::Current().time() : 0.0; }

}  // namespace

std::unique_ptr<AudioClipData> NullAudioBackend::Prepare(const AudioClip& /*clip*/, std::vector<uint8_t>&& /*bytes*/,
                                                         std::string& /*error*/) {
  return std::make_unique<AudioClipData>(*this);
}

int NullAudioBackend::AddVoice() {
  // Takes the lowest free slot before growing the list.
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].used) {
      voices_[i] = Voice{true};
      return static_cast<int>(i);
    }
  }
  voices_.push_back(Voice{true});
  return static_cast<int>(voices_.size() - 1);
}

void NullAudioBackend::RemoveVoice(int voice) {
  // Resets the slot in place, since erasing it would shift the indices of later voices.
  if (voice >= 0 && static_cast<size_t>(voice) < voices_.size()) voices_[voice] = Voice{};
}

void NullAudioBackend::Start(int voice, const AudioClip& clip, bool loop, float /*gain*/) {
  if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return;
  Voice& v = voices_[voice];
  v.playing = true;
  v.loop = loop;
  v.until = Now() + clip.length();  // the float length routines wait
}

void NullAudioBackend::Stop(int voice) {
  if (voice >= 0 && static_cast<size_t>(voice) < voices_.size()) voices_[voice].playing = false;
}

bool NullAudioBackend::IsPlaying(int voice) const {
  if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return false;
  const Voice& v = voices_[voice];
  // A 2 s clip started at time 10 plays at 11.5 and has ended at 12; a loop ignores `until`.
  return v.playing && (v.loop || Now() + kTimeEpsilon < v.until);
}

}  // namespace engine

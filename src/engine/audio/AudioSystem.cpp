/*
 * Plays sources through a single backend, which is the silent one until UseDevice swaps in the
 * sound device. Start gives a source its voice and first gain; AfterFrame then recomputes the gain
 * of each playing source and sends it on only when it has changed. Sources are held as raw
 * pointers from Add to Remove, and Shutdown detaches those still listed. After that, playback
 * calls do nothing and no clip can be prepared.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {
  sources_.reserve(32);  // a scene's sources, so one made in play never grows the list
}

AudioSystem::~AudioSystem() { Shutdown(); }

AudioSystem& AudioSystem::Get() { return Engine::Current().GetOrAddModule<AudioSystem>(); }

bool AudioSystem::UseDevice() {
  // used_ is set by PrepareClip and Start. Clip data and voice numbers belong to the backend that
  // made them, so neither may exist when it is replaced.
  if (used_ || shutDown_) {
    throw std::logic_error("Choose the audio device at start, before any clip is loaded or source played");
  }
  auto device = std::make_unique<SdlAudioBackend>();
  std::string error;
  bool fellBack = false;
  // One line for the player either way; the audio library's own chatter is kept off stderr.
  if (!device->Open(error, fellBack)) {
    Log::Error("sound off (" + error + ")");
    return false;
  }
  if (fellBack) Log::Info("sound off (" + error + ")");
  // The old backend is closed only once the device is open, so a failed attempt leaves the silent
  // one working.
  backend_->Shutdown();
  backend_ = std::move(device);
  // A pause that arrived before the switch must carry over to the new backend.
  backend_->SetPaused(paused_);
  return true;
}

const char* AudioSystem::backendName() const { return backend_->name(); }

std::unique_ptr<AudioClipData> AudioSystem::PrepareClip(const AudioClip& clip, std::vector<uint8_t>&& bytes,
                                                        std::string& error) {
  if (shutDown_) {
    error = "the engine's audio has shut down";
    return nullptr;
  }
  used_ = true;
  return backend_->Prepare(clip, std::move(bytes), error);
}

void AudioSystem::Add(AudioSource* source) {
  sources_.push_back(source);
  source->system_ = this;
}

void AudioSystem::Remove(AudioSource* source) {
  if (source->voice_ >= 0 && !shutDown_) backend_->RemoveVoice(source->voice_);
  source->voice_ = -1;
  source->system_ = nullptr;
  std::erase(sources_, source);
}

void AudioSystem::Start(AudioSource& source) {
  if (shutDown_) return;
  const AudioClip& clip = *source.clip();
  // The device backend casts clip data to its own type without checking, so data from another
  // backend must be turned away here.
  if (!clip.data()->IsFrom(*backend_)) {
    Log::Error("Audio clip " + clip.name() + " was loaded by another engine; load it again to play it");
    return;
  }
  used_ = true;
  // A voice is taken at the first start and kept through stops and restarts until Remove. If none
  // could be had, voice_ stays negative and the next Start tries again.
  if (source.voice_ < 0) source.voice_ = backend_->AddVoice();
  // The source is not playing yet, so a duck it triggers starts with the next frame's gains.
  const float gain = OutputVolume(source);
  backend_->Start(source.voice_, clip, source.loop(), gain);
  source.sentGain_ = gain;
}

void AudioSystem::Stop(AudioSource& source) {
  if (source.voice_ >= 0 && !shutDown_) backend_->Stop(source.voice_);
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  return source.voice_ >= 0 && !shutDown_ && backend_->IsPlaying(source.voice_);
}

void AudioSystem::SetGain(AudioSource& source, float gain) {
  // Start records the gain it sent, so an unchanged level costs no backend call in later frames.
  if (source.voice_ < 0 || shutDown_ || gain == source.sentGain_) return;
  backend_->SetGain(source.voice_, gain);
  source.sentGain_ = gain;
}

bool AudioSystem::DuckActive(const AudioMixer::Duck& duck) const {
  return std::any_of(sources_.begin(), sources_.end(), [&](const AudioSource* s) {
    return s->outputGroup() && s->outputGroup()->IsWithin(*duck.trigger) && s->isPlaying();
  });
}

float AudioSystem::OutputVolume(const AudioSource& source) const {
  float gain = source.volume();
  const auto& group = source.outputGroup();
  if (!group) return gain;
  // Gains multiply up to the root: volume 0.5 in a group at -20 dB (0.1) under a Master at 0 dB
  // (1) gives 0.05.
  for (const AudioMixerGroup* g = group.get(); g; g = g->parent().get()) gain *= g->gain();
  if (const AudioMixer* mixer = group->liveMixer()) {
    for (const auto& duck : mixer->ducks()) {
      // The cheap ancestry test goes first because DuckActive may scan every source. A duck counts
      // once however many trigger sources play, while different active ducks multiply.
      if (group->IsWithin(*duck.target) && DuckActive(duck)) gain *= duck.gain;
    }
  }
  return gain;
}

void AudioSystem::ApplicationPaused(bool paused) {
  paused_ = paused;
  if (!shutDown_) backend_->SetPaused(paused);
}

void AudioSystem::AfterFrame() {
  for (AudioSource* s : sources_) {
    if (s->isPlaying()) SetGain(*s, OutputVolume(*s));
  }
}

void AudioSystem::Shutdown() {
  if (shutDown_) return;
  for (AudioSource* s : sources_) {
    // A source may outlive the system, so it must keep neither the pointer nor a voice of the
    // closed backend.
    s->system_ = nullptr;
    s->voice_ = -1;
  }
  sources_.clear();
  backend_->Shutdown();
  shutDown_ = true;
}

}  // namespace engine

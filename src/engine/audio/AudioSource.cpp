/*
 * Keeps one source's settings and passes playback to the audio system, which it joins on its first
 * successful Play. Until then stopping does nothing and no voice is held.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSource::~AudioSource() {
  if (system_) system_->Remove(this);
}

AudioSystem* AudioSource::System() {
  if (!system_ && Engine::HasCurrent()) AudioSystem::Get().Add(this);
  return system_;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // The old clip must still be in place here, because isPlaying looks at clip_.
  if (clip != clip_ && isPlaying()) Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // NaN is caught first because clamp would let it through.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  PushGain();
}

void AudioSource::SetLoop(bool loop) { loop_ = loop; }

void AudioSource::SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) {
  outputGroup_ = std::move(group);
  PushGain();
}

void AudioSource::PushGain() {
  // Sends the change at once instead of waiting for the end of the frame.
  if (system_ && isPlaying()) system_->SetGain(*this, system_->OutputVolume(*this));
}

void AudioSource::Play() {
  if (!clip_ || !clip_->loaded() || !isActiveAndEnabled()) return;
  if (AudioSystem* system = System()) system->Start(*this);
}

void AudioSource::Stop() {
  if (system_) system_->Stop(*this);
}

bool AudioSource::isPlaying() const { return system_ && clip_ && clip_->loaded() && system_->IsPlaying(*this); }

float AudioSource::outputVolume() const {
  if (system_) return system_->OutputVolume(*this);
  // An unregistered source can still be asked for its gain, without being registered by the
  // question.
  return Engine::HasCurrent() ? AudioSystem::Get().OutputVolume(*this) : volume_;
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() {
  if (system_) system_->Remove(this);
}

}  // namespace engine

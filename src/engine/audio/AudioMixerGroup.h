// One bus of an audio mixer: sources routed to it are attenuated by its volume and its parents'.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// Made by AudioMixer::AddGroup. A group keeps its parent alive; it only observes its mixer, so a
// source routed to a group of a mixer that is gone plays at the groups' own volumes.
class AudioMixerGroup {
 public:
  // Attenuation in decibels, kept within AudioMixer::kMinDb … kMaxDb.
  float volumeDb() const { return volumeDb_; }
  void SetVolumeDb(float db);
  // AudioMixer::DbToGain(volumeDb()), kept from the setting: sounds read it every frame.
  float gain() const { return gain_; }

  const std::string& name() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
  std::shared_ptr<AudioMixer> mixer() const { return mixer_.lock(); }
  // The mixer while it is there, else null, without taking a share of it: read every frame for
  // each playing sound, on the main thread, where a mixer goes away.
  const AudioMixer* liveMixer() const { return mixer_.expired() ? nullptr : mixerAddress_; }
  // True for this group and every group below it. Inline: asked for every sound every frame.
  bool IsWithin(const AudioMixerGroup& ancestor) const {
    for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) {
      if (g == &ancestor) return true;
    }
    return false;
  }

 private:
  friend class AudioMixer;
  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, std::weak_ptr<AudioMixer> mixer);

  std::string name_;
  std::shared_ptr<AudioMixerGroup> parent_;
  std::weak_ptr<AudioMixer> mixer_;
  const AudioMixer* mixerAddress_ = nullptr;  // mixer_'s, read only while mixer_ has not expired
  float volumeDb_ = 0.0f;
  float gain_ = 1.0f;  // of 0 dB
};

}  // namespace engine

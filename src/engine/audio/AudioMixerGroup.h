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
  // True for this group and every group below it.
  bool IsWithin(const AudioMixerGroup& ancestor) const;

 private:
  friend class AudioMixer;
  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, std::weak_ptr<AudioMixer> mixer);

  std::string name_;
  std::shared_ptr<AudioMixerGroup> parent_;
  std::weak_ptr<AudioMixer> mixer_;
  float volumeDb_ = 0.0f;
  float gain_ = 1.0f;  // of 0 dB
};

}  // namespace engine

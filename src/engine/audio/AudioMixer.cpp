/*
 * Builds a tree of volume groups and a table of named parameters that drive it. The calls that add
 * groups or parameters check their arguments first and throw before anything is stored, so a
 * refused call leaves the mixer as it was. SetFloat finds a parameter by name and writes either a
 * group's volume or a duck entry, storing the linear gain beside the decibels. Ducks are only
 * recorded here; whoever reads ducks() decides when one applies.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// NaN (a volume computed from nothing) is silence rather than a poisoned bus.
float ClampDb(float db) {
  // The NaN test has to come first: every comparison with NaN is false, so std::clamp would hand
  // it back unchanged.
  return std::isnan(db) ? AudioMixer::kMinDb : std::clamp(db, AudioMixer::kMinDb, AudioMixer::kMaxDb);
}

}  // namespace

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent,
                                 std::weak_ptr<AudioMixer> mixer)
    : name_(std::move(name)),
      parent_(std::move(parent)),
      mixer_(std::move(mixer)),
      mixerAddress_(mixer_.lock().get()),
      gain_(AudioMixer::DbToGain(0.0f)) {}

void AudioMixerGroup::SetVolumeDb(float db) {
  volumeDb_ = ClampDb(db);
  gain_ = AudioMixer::DbToGain(volumeDb_);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
  // Made after the constructor because the group needs a weak pointer to a mixer that a shared_ptr
  // already owns. It must stay the first entry, since master() returns groups_.front().
  mixer->groups_.emplace_back(new AudioMixerGroup("Master", nullptr, mixer));
  return mixer;
}

void AudioMixer::CheckOwn(const std::shared_ptr<AudioMixerGroup>& group, const char* what) const {
  if (!group || std::find(groups_.begin(), groups_.end(), group) == groups_.end()) {
    throw std::invalid_argument(std::string(what) + " is not a group of mixer " + name_ +
                                "; make groups with this mixer's AddGroup");
  }
}

void AudioMixer::CheckNewParameter(const std::string& name) const {
  if (FindParameter(name)) throw std::invalid_argument("Mixer " + name_ + " already exposes " + name);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      const std::shared_ptr<AudioMixerGroup>& parent) {
  CheckOwn(parent, "The parent");
  if (FindGroup(name)) throw std::invalid_argument("Mixer " + name_ + " already has a group " + name);
  std::shared_ptr<AudioMixerGroup> group(new AudioMixerGroup(std::move(name), parent, weak_from_this()));
  groups_.push_back(group);
  return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
  for (auto& g : groups_) {
    if (g->name() == name) return g;
  }
  return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group) {
  CheckOwn(group, "The group");
  CheckNewParameter(parameter);
  // The index 0 is only a filler: a non-null group marks a volume parameter, and the duck index is
  // then not read.
  parameters_.push_back(Parameter{std::move(parameter), group, 0});
}

void AudioMixer::ExposeDuck(std::string parameter, const std::shared_ptr<AudioMixerGroup>& trigger,
                            const std::shared_ptr<AudioMixerGroup>& target, float initialDb) {
  CheckOwn(trigger, "The trigger");
  CheckOwn(target, "The target");
  CheckNewParameter(parameter);
  const float db = ClampDb(initialDb);
  ducks_.push_back(Duck{trigger, target, db, DbToGain(db)});
  // The duck was pushed just above, so its index is size() - 1. Indices stay right because ducks_
  // only ever grows at its end.
  parameters_.push_back(Parameter{std::move(parameter), nullptr, ducks_.size() - 1});
}

// The result points into parameters_, so it holds only until the next parameter is exposed.
const AudioMixer::Parameter* AudioMixer::FindParameter(const std::string& name) const {
  for (auto& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
  const Parameter* p = FindParameter(parameter);
  if (!p) return false;
  if (p->group) {
    p->group->SetVolumeDb(db);
  } else {
    Duck& duck = ducks_[p->duck];
    duck.db = ClampDb(db);
    duck.gain = DbToGain(duck.db);
  }
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
  const Parameter* p = FindParameter(parameter);
  if (!p) return false;
  db = p->group ? p->group->volumeDb() : ducks_[p->duck].db;
  return true;
}

// Amplitude scale: 20 dB gives 10, 0 dB gives 1 and -40 dB gives 0.01. At -80 dB the formula would
// still leave 0.0001, hence the explicit zero.
float AudioMixer::DbToGain(float db) { return db <= kMinDb ? 0.0f : std::pow(10.0f, db / 20.0f); }

}  // namespace engine

// A tree of mixer groups under "Master" with named parameters, in decibels, that drive them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

// An exposed parameter either sets one group's volume, or is a duck: while any source routed
// into its trigger group plays, its target group is lowered by the parameter's value (e.g. the
// music drops by 40 dB under a voice line). Groups and parameters are laid out once when the
// mixer is built (scene content); laying them out wrongly is a programming error and throws.
// Main thread only.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  static constexpr float kMinDb = -80.0f;  // this level and below is silence
  static constexpr float kMaxDb = 20.0f;

  static std::shared_ptr<AudioMixer> Create(std::string name);

  const std::string& name() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }
  // `parent` must be a group of this mixer; group names are unique within the mixer.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent);
  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;

  // Parameter names are unique within the mixer; the groups must be this mixer's.
  void ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);
  void ExposeDuck(std::string parameter, const std::shared_ptr<AudioMixerGroup>& trigger,
                  const std::shared_ptr<AudioMixerGroup>& target, float initialDb = 0.0f);

  // Both return false, changing nothing, for a name that is not exposed. Values are clamped to
  // kMinDb … kMaxDb.
  bool SetFloat(const std::string& parameter, float db);
  bool GetFloat(const std::string& parameter, float& db) const;

  struct Duck {
    std::shared_ptr<AudioMixerGroup> trigger;
    std::shared_ptr<AudioMixerGroup> target;
    float db = 0.0f;
    float gain = 1.0f;  // DbToGain(db), kept from the setting: sounds read it every frame
  };
  const std::vector<Duck>& ducks() const { return ducks_; }

  // Linear gain of a level in decibels; kMinDb and below give exact silence.
  static float DbToGain(float db);

 private:
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}
  struct Parameter {
    std::string name;
    std::shared_ptr<AudioMixerGroup> group;  // a volume parameter
    size_t duck = 0;                         // else an index into ducks_
  };
  const Parameter* FindParameter(const std::string& name) const;
  void CheckOwn(const std::shared_ptr<AudioMixerGroup>& group, const char* what) const;
  void CheckNewParameter(const std::string& name) const;

  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::vector<Parameter> parameters_;
  std::vector<Duck> ducks_;
};

}  // namespace engine

// A component that plays one clip at a time, at a volume, once or looping, into a mixer group.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

// A source never starts by itself. It stops when it is disabled, its object is deactivated or
// it is destroyed. Without an output group it plays at its own volume. Main thread only.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Setting another clip stops the one playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0 … 1
  bool loop() const { return loop_; }
  void SetLoop(bool loop);  // applies from the next Play
  const std::shared_ptr<AudioMixerGroup>& outputGroup() const { return outputGroup_; }
  void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group);

  // Plays the clip from its start, restarting it if it was playing. Does nothing without a
  // loaded clip or while the source is not active and enabled.
  void Play();
  void Stop();
  // A source stops being played when a one-shot clip has run out, when its clip is unloaded, and
  // when a streamed clip on another source takes the device's single stream.
  bool isPlaying() const;

  // The gain sent to the output: the volume, the groups' volumes and any duck that applies.
  float outputVolume() const;

  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class AudioSystem;
  AudioSystem* System();
  void PushGain();

  std::shared_ptr<AudioClip> clip_;
  std::shared_ptr<AudioMixerGroup> outputGroup_;
  float volume_ = 1.0f;
  bool loop_ = false;
  AudioSystem* system_ = nullptr;  // set once registered; cleared if the system goes first
  int voice_ = -1;
  float sentGain_ = -1.0f;
};

}  // namespace engine

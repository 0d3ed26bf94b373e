// Limits of the audio manager: how many effects sound at once and how many clips stay cached.
#pragma once

class AudioConfig {
 public:
  static constexpr int MaxConcurrentSound = 10;  // effect sources
  static constexpr int MaxSoundCache = 100;      // cached clips at which idle ones are released
};

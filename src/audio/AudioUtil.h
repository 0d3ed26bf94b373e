// Addresses of the game's sound files and conversions between linear volumes and decibels.
#pragma once

#include <string>

class AudioUtil {
 public:
  // The address of a file among the packaged assets ("Sound/click.wav").
  static std::string GetStreamingPath(const std::string& name);
  // The address of a file in the persistent data folder.
  static std::string GetPersistentPath(const std::string& name);
  // 20·log10 of the volume clamped to 0.0001 … 1: 0 gives −80 dB, 1 gives 0 dB.
  static float VolumeToDb(float volume);
  static float DbToVolume(float db);
  // −80 dB at 0 up to 0 dB at 1, linearly; the value is clamped to 0 … 1.
  static float DuckToDb(float duckValue);
};

// A registered sound effect: its file, how to play it, and the id its cached clip is kept under.
#pragma once

#include <atomic>
#include <cstdint>

#include "audio/AudioInfo.h"

// Every SoundInfo ever made has its own Id, so it cannot be copied: share it instead.
class SoundInfo : public AudioInfo {
 public:
  SoundInfo();  // volume 1, no loop, not streamed, no duck
  SoundInfo(const SoundInfo&) = delete;
  SoundInfo& operator=(const SoundInfo&) = delete;

  int64_t Id() const { return id_; }
  // 0 … 1; above 0 the sound plays through the duck group and lowers the music meanwhile.
  float DuckValue() const { return duckValue_; }
  void SetDuckValue(float duckValue) { duckValue_ = duckValue; }

  // The id the next SoundInfo will take.
  static int64_t count() { return count_.load(); }

 private:
  static std::atomic<int64_t> count_;
  int64_t id_;
  float duckValue_ = 0.0f;
};

/*
 * Draws each id from a shared atomic counter, starting at 0.
 */
#include "audio/SoundInfo.h"

std::atomic<int64_t> SoundInfo::count_{0};

SoundInfo::SoundInfo() : id_(count_.fetch_add(1)) {
  SetVolume(1.0f);
  SetLoop(false);
  SetStreaming(false);
}

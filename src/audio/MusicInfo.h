// A piece of music to load from a file and play on the music source.
#pragma once

#include "audio/AudioInfo.h"

class MusicInfo : public AudioInfo {
 public:
  MusicInfo() {  // volume 1, looping, streamed
    SetVolume(1.0f);
    SetLoop(true);
    SetStreaming(true);
  }
};

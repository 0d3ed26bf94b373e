/*
 * Ties playback data to its backend through a weak token, which expires when that backend is
 * destroyed.
 */
#include "engine/audio/AudioClipData.h"

#include "engine/audio/AudioBackend.h"

namespace engine {

AudioClipData::AudioClipData(const AudioBackend& owner) : owner_(owner.token_) {}

bool AudioClipData::IsFrom(const AudioBackend& backend) const {
  auto token = owner_.lock();
  return token && token == backend.token_;
}

}  // namespace engine

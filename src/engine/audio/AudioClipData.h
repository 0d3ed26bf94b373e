// The playback form a backend makes of one clip: decoded samples, or a stream.
#pragma once

#include <memory>

namespace engine {

class AudioBackend;

// Remembers the backend that made it, so a clip from an engine that has gone away is refused
// instead of misread. Backends derive their own form from it.
class AudioClipData {
 public:
  explicit AudioClipData(const AudioBackend& owner);
  virtual ~AudioClipData() = default;
  AudioClipData(const AudioClipData&) = delete;
  AudioClipData& operator=(const AudioClipData&) = delete;

  bool IsFrom(const AudioBackend& backend) const;

 private:
  std::weak_ptr<const int> owner_;
};

}  // namespace engine

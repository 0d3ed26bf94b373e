// A running 64-bit digest of what a frame draws, to tell a frame that drew the same as the last.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::detail {

// FNV-1a over 32-bit words (a tail of bytes alone): fast enough to take in every quad of a
// frame, and not meant to resist anyone making collisions on purpose.
class PictureDigest {
 public:
  static constexpr uint64_t kStart = 0xcbf29ce484222325ull;

  explicit PictureDigest(uint64_t seed = kStart) : value_(seed) {}
  void Add(const void* data, size_t bytes);
  uint64_t value() const { return value_; }

 private:
  uint64_t value_;
};

}  // namespace engine::detail

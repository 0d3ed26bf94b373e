/*
 * Folds bytes into a running 64-bit value by xor and multiply, so their order matters.
 */
#include "engine/render/PictureDigest.h"

#include <cstring>

namespace engine::detail {
namespace {

constexpr uint64_t kPrime = 0x100000001b3ull;

}  // namespace

void PictureDigest::Add(const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (; bytes >= 4; p += 4, bytes -= 4) {
    uint32_t word;
    // Copied because the data need not be aligned for a 32-bit read.
    std::memcpy(&word, p, 4);
    value_ = (value_ ^ word) * kPrime;
  }
  // Of 10 bytes, two words are taken above and two single bytes here.
  for (; bytes > 0; ++p, --bytes) value_ = (value_ ^ *p) * kPrime;
}

}  // namespace engine::detail

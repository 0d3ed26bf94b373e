#include "engine/core/BlockPool.h"

#include <array>
#include <cstdlib>
#include <mutex>

// Under the address sanitiser a kept block is poisoned but for its link, which the leak
// checker must still read to find the blocks behind it.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define CW_POISON(p, n) ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(p) + sizeof(void*), (n) - sizeof(void*))
#define CW_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(reinterpret_cast<char*>(p) + sizeof(void*), (n) - sizeof(void*))
#else
#define CW_POISON(p, n) ((void)(p), (void)(n))
#define CW_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {
namespace {

constexpr std::size_t kClasses = BlockPool::kLargest / BlockPool::kStep;

struct FreeBlock {
  FreeBlock* next;
};

// Plain pointers and a lock with nothing to undo: usable until the very end of the process,
// also by frames destroyed during static destruction. Kept blocks stay reachable from here.
struct Lists {
  std::mutex lock;
  std::array<FreeBlock*, kClasses> heads{};
  std::array<std::size_t, kClasses> counts{};
};
constinit Lists g_lists;

// 1..kStep -> class 0, kStep+1..2*kStep -> class 1, ...
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / BlockPool::kStep; }

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
  if (size > kLargest) return ::operator new(size);
  const std::size_t c = ClassOf(size);
  {
    std::lock_guard<std::mutex> hold(g_lists.lock);
    if (FreeBlock* b = g_lists.heads[c]) {
      CW_UNPOISON(b, (c + 1) * kStep);
      g_lists.heads[c] = b->next;
      --g_lists.counts[c];
      return b;
    }
  }
  return ::operator new((c + 1) * kStep);
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size > kLargest) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = ClassOf(size);
  auto* b = static_cast<FreeBlock*>(block);
  std::lock_guard<std::mutex> hold(g_lists.lock);
  b->next = g_lists.heads[c];
  g_lists.heads[c] = b;
  ++g_lists.counts[c];
  CW_POISON(b, (c + 1) * kStep);  // a use after free now trips the address sanitiser
}

std::size_t BlockPool::FreeCount(std::size_t size) {
  if (size > kLargest) return 0;
  std::lock_guard<std::mutex> hold(g_lists.lock);
  return g_lists.counts[ClassOf(size)];
}

}  // namespace engine

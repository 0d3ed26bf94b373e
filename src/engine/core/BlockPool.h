// Fixed-size blocks on free lists, for what play makes and drops all the time (routine frames
// and their book-keeping, timed runs): once a size has been used, taking a block of it again
// costs no heap allocation.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace engine {

// Blocks come in steps of kStep bytes up to kLargest; a larger request goes to the heap as
// usual. Freed blocks are kept for reuse, never handed back, so the pool holds at most what was
// in use at once. Safe from any thread (one lock), though play uses it from the main thread.
class BlockPool {
 public:
  static constexpr std::size_t kStep = 64;
  static constexpr std::size_t kLargest = 2048;

  BlockPool() = delete;

  // `size` must be the same in the Free that matches an Allocate. Never returns null.
  static void* Allocate(std::size_t size);
  static void Free(void* block, std::size_t size) noexcept;

  // Blocks of `size` now waiting on the free list, for tests.
  static std::size_t FreeCount(std::size_t size);
};

// A standard allocator over the pool, for std::allocate_shared.
template <class T>
struct BlockAllocator {
  using value_type = T;
  static_assert(alignof(T) <= alignof(std::max_align_t), "pool blocks are aligned as the heap's");

  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) noexcept {}  // NOLINT: converting, as allocators are

  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const BlockAllocator<U>&) const noexcept {
    return true;
  }
};

// A callable whose std::function copy lives in a pool block. std::function keeps only what is
// trivially copyable and at most two pointers in itself; anything bigger (a checked handle, a
// string, another function) it puts on the heap, with this type's own operator new:
// `std::function<void()> f = engine::Pooled{[label, text] { ... }};` allocates nothing in play.
template <class F>
struct Pooled {
  F call;

  template <class... Args>
  decltype(auto) operator()(Args&&... args) {
    return call(std::forward<Args>(args)...);
  }
  template <class... Args>
  decltype(auto) operator()(Args&&... args) const {
    return call(std::forward<Args>(args)...);
  }

  static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Free(block, size); }
};
template <class F>
Pooled(F) -> Pooled<F>;

}  // namespace engine

// Replaces the program's operator new and delete, so tests can tell whether steady play
// allocates. Kept in its own file: nothing here calls new, so no call is seen paired with free.
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// Only the thread that counts: a worker's allocation (a settings save, a file read) lands in
// any frame it happens to overlap, which would make a frame's count a matter of luck.
thread_local bool t_counting = false;
std::atomic<long> g_allocations{0};
// CURVEWAY_ALLOCATION_TRACE=1 prints the call stack of every counted allocation to stderr.
std::atomic<int> g_trace{-1};
thread_local bool t_tracing = false;

bool Tracing() {
  int trace = g_trace.load(std::memory_order_relaxed);
  if (trace < 0) {
    const char* env = std::getenv("CURVEWAY_ALLOCATION_TRACE");
    trace = env && *env && *env != '0' ? 1 : 0;
    g_trace.store(trace, std::memory_order_relaxed);
  }
  return trace == 1;
}

// backtrace() may allocate on its first use; the guard keeps that from recursing.
void Trace(std::size_t size) noexcept {
  if (t_tracing || !Tracing()) return;
  t_tracing = true;
  void* frames[48];
  const int n = backtrace(frames, 48);
  char line[64];
  const int len = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
  if (len > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(len));
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  t_tracing = false;
}
}  // namespace

namespace {
void* Allocate(std::size_t size) noexcept {
  if (t_counting) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
  }
  return std::malloc(size ? size : 1);
}
void* AllocateOrThrow(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Every plain form is replaced, so no block is ever freed by another allocator than its own.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace testsupport {

AllocationCounter::AllocationCounter() {
  g_allocations = 0;
  t_counting = true;
}
AllocationCounter::~AllocationCounter() { t_counting = false; }
long AllocationCounter::count() const { return g_allocations.load(); }

}  // namespace testsupport

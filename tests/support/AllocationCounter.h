// Counts heap allocations made through operator new while counting is switched on.
#pragma once

namespace testsupport {

// The test program's operator new is replaced (AllocationCounter.cpp); outside a counting span
// it is the usual allocator. Counts the allocations of the thread that made it, the main
// thread's, not those of worker threads running meanwhile. One at a time.
class AllocationCounter {
 public:
  AllocationCounter();   // starts counting from zero
  ~AllocationCounter();  // stops
  long count() const;
};

}  // namespace testsupport

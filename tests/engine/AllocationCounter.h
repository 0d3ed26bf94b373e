// Counts heap allocations made through operator new while counting is switched on.
#pragma once

namespace testsupport {

// The test program's operator new is replaced (AllocationCounter.cpp); outside a counting span
// it is the usual allocator. Main thread use only.
class AllocationCounter {
 public:
  AllocationCounter();   // starts counting from zero
  ~AllocationCounter();  // stops
  long count() const;
};

}  // namespace testsupport

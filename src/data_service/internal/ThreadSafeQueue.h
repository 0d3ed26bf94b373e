// A first-in-first-out queue whose every operation holds the queue's own lock.
#pragma once

#include <deque>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace DataServiceInternal {

// The lock is never held while calling out, so it cannot join a lock cycle. Count followed by
// Dequeue is not atomic: safe for a single consumer only (the data service's draining routine).
template <class T>
class ThreadSafeQueue {
 public:
  void Enqueue(T item) {
    std::lock_guard lock(locker_);
    queue_.push_back(std::move(item));
  }

  // Throws std::logic_error on an empty queue: test Count first.
  T Dequeue() {
    std::lock_guard lock(locker_);
    if (queue_.empty()) throw std::logic_error("Dequeue on an empty queue; test Count first");
    T item = std::move(queue_.front());
    queue_.pop_front();
    return item;
  }

  // Dequeue when there is an item, under one lock: what a single consumer's Count-then-Dequeue
  // does, for half the locking.
  bool TryDequeue(T& item) {
    std::lock_guard lock(locker_);
    if (queue_.empty()) return false;
    item = std::move(queue_.front());
    queue_.pop_front();
    return true;
  }

  void Clear() {
    std::deque<T> dropped;
    {
      std::lock_guard lock(locker_);
      dropped.swap(queue_);
    }
    // The items are destroyed outside the lock, since their destructors may run any code.
  }

  int Count() const {
    std::lock_guard lock(locker_);
    return static_cast<int>(queue_.size());
  }

 private:
  std::deque<T> queue_;
  mutable std::mutex locker_;
};

}  // namespace DataServiceInternal

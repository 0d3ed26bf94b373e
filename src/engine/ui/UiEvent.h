// A UI event with listeners, such as a button's click: listeners run in the order added.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Listeners added or removed while the event runs take effect from the next Invoke.
class UiEvent {
 public:
  using Listener = std::function<void()>;

  // Returns an id for RemoveListener; an empty listener is not stored and gets -1.
  int AddListener(Listener listener) {
    if (!listener) return -1;
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke() const {
    auto copy = listeners_;
    for (auto& l : copy) l.second();
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 0;
};

}  // namespace engine

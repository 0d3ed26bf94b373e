// An event with listeners, such as a button's click or an ad's load: listeners run in the order
// added.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A listener added or removed while the event runs takes effect from the next Invoke. Main
// thread only.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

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

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    auto copy = listeners_;
    for (auto& l : copy) l.second(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 0;
};

}  // namespace engine

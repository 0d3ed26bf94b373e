// An event with listeners, such as a button's click or an ad's load: listeners run in the order
// added.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A listener added or removed while the event runs takes effect from the next Invoke. Main
// thread only.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  // A copy has listeners of its own, copied from these.
  Event(const Event& other) : nextId_(other.nextId_) {
    for (const auto& [id, l] : other.listeners_) listeners_.emplace_back(id, std::make_shared<const Listener>(*l));
  }
  Event& operator=(const Event& other) {
    if (this != &other) *this = Event(other);
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  // Returns an id for RemoveListener; an empty listener is not stored and gets -1.
  int AddListener(Listener listener) {
    if (!listener) return -1;
    listeners_.emplace_back(nextId_, std::make_shared<const Listener>(std::move(listener)));
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Runs the listeners there are when it starts, each kept alive to the end of the pass: one may
  // add or remove listeners or destroy the event itself. The usual few are held on the stack, so
  // a click allocates nothing.
  void Invoke(Args... args) const {
    const size_t n = listeners_.size();
    if (n == 0) return;
    constexpr size_t kInline = 8;
    std::array<std::shared_ptr<const Listener>, kInline> held;
    std::vector<std::shared_ptr<const Listener>> more;
    for (size_t i = 0; i < n; ++i) {
      if (i < kInline) {
        held[i] = listeners_[i].second;
      } else {
        more.push_back(listeners_[i].second);
      }
    }
    for (size_t i = 0; i < std::min(n, kInline); ++i) (*held[i])(args...);
    for (const auto& l : more) (*l)(args...);
  }

 private:
  std::vector<std::pair<int, std::shared_ptr<const Listener>>> listeners_;
  int nextId_ = 0;
};

}  // namespace engine

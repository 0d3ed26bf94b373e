// The table every event notifier kind keeps its listeners in, and how a notification walks it.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// How the table reads a listener class: its key, id, pause and once flags and callback. Each
// listener class specialises it next to its own declaration.
template <class Listener>
struct ListenerAccess;

// Key (exact, case-sensitive) -> listener id -> listener. A key is present only while it has a
// listener. With no removals in between, a key's listeners are called in the order they were
// added, since ids only grow. One thread only.
template <class Listener>
class ListenerTable {
  using Access = ListenerAccess<Listener>;

 public:
  // Under the key the listener carries.
  void Add(std::shared_ptr<Listener> listener) {
    const int64_t id = Access::Id(*listener);
    auto& perKey = dict[Access::Key(*listener)];
    perKey.emplace(id, std::move(listener));
  }

  // Every table change (once-listeners removed, an emptied key dropped) is made before the first
  // callback runs, and the callbacks come from a snapshot: a callback may listen, remove or
  // notify on this table; listeners added meanwhile are not called, listeners removed meanwhile
  // by an earlier callback still are. A throwing callback ends the walk and reaches the caller.
  void Notify(const std::string& key, const std::any& data) {
    auto it = dict.find(key);
    if (it == dict.end() || it->second.empty()) return;
    std::vector<std::function<void(const std::any&)>> callbacks;
    std::vector<int64_t> removals;
    for (const auto& [id, listener] : it->second) {
      if (Access::Paused(*listener)) continue;
      if (const auto& callback = Access::Callback(*listener)) callbacks.push_back(callback);
      if (Access::Once(*listener)) removals.push_back(id);
    }
    for (int64_t id : removals) it->second.erase(id);
    if (it->second.empty()) dict.erase(it);
    for (const auto& callback : callbacks) callback(data);
  }

  void Remove(const std::string& key) {
    auto it = dict.find(key);
    if (it != dict.end()) dict.erase(it);
  }
  // Null, or a listener no longer in the table, is nothing to do.
  void Remove(const std::shared_ptr<Listener>& listener) {
    if (!listener) return;
    auto it = dict.find(Access::Key(*listener));
    if (it == dict.end()) return;
    it->second.erase(Access::Id(*listener));
    if (it->second.empty()) dict.erase(it);
  }
  void Clear() { dict.clear(); }

  // True while at least one listener, paused or not, is registered under the key.
  bool Contains(const std::string& key) const { return dict.find(key) != dict.end(); }
  // Listeners over all keys.
  size_t Count() const {
    size_t count = 0;
    for (const auto& [key, listeners] : dict) count += listeners.size();
    return count;
  }

 private:
  using PerKey = std::map<int64_t, std::shared_ptr<Listener>>;

  std::map<std::string, PerKey, std::less<>> dict;
};

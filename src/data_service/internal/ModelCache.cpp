/*
 * Keeps entries in a vector and their slots in a hash index; Put, Remove and Clear change both
 * together, or Find would return the wrong model.
 */
#include "data_service/internal/ModelCache.h"

namespace DataServiceInternal {

void ModelCache::Put(const std::string& id, std::shared_ptr<Model> model) {
  auto [it, added] = index_.try_emplace(id, entries_.size());
  if (added) {
    entries_.emplace_back(id, std::move(model));
  } else {
    entries_[it->second].second = std::move(model);
  }
}

void ModelCache::Remove(const std::string& id) {
  auto it = index_.find(id);
  if (it == index_.end()) return;
  const size_t slot = it->second;
  index_.erase(it);
  // With three entries, removing slot 0 moves slot 2 there and repoints its index. For the last
  // slot this would put the erased id back.
  if (slot + 1 != entries_.size()) {
    entries_[slot] = std::move(entries_.back());
    index_[entries_[slot].first] = slot;
  }
  entries_.pop_back();
}

const std::shared_ptr<Model>* ModelCache::Find(const std::string& id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void ModelCache::Clear() {
  entries_.clear();
  index_.clear();
}

}  // namespace DataServiceInternal

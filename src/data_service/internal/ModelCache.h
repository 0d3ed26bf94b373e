// The in-memory copy of one cached table: id to the shared model object.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data_service/model/Model.h"

namespace DataServiceInternal {

// Entries keep the order in which their ids were first added; removing one moves the last entry
// into its place, so removal stays cheap and only the order after a removal changes. No lock:
// see DataServiceCore for who may touch it.
class ModelCache {
 public:
  using Entry = std::pair<std::string, std::shared_ptr<Model>>;

  // Adds the id or replaces its model.
  void Put(const std::string& id, std::shared_ptr<Model> model);
  void Remove(const std::string& id);
  void Clear();
  // The cached model of `id` (itself possibly none), or nullptr when the id is not cached.
  const std::shared_ptr<Model>* Find(const std::string& id) const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace DataServiceInternal

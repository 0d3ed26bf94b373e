/*
 * Keeps a JSON object's members in a flat sequence in insertion order, found by linear scan. Add
 * and Set look the key up first, so they never create a duplicate. AppendUnchecked skips that scan
 * for bulk building; KeepLastOfEachKey must then run, since until it does Find returns the
 * earliest duplicate, not the last.
 */
#include "data_service/json/JsonValue.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

const JsonValue* JsonDict::Find(std::string_view key) const {
  for (const auto& member : members) {
    if (member.first == key) return &member.second;
  }
  return nullptr;
}

JsonValue* JsonDict::Find(std::string_view key) { return const_cast<JsonValue*>(std::as_const(*this).Find(key)); }

void JsonDict::Add(std::string key, JsonValue value) {
  if (Contains(key)) {
    throw std::invalid_argument("An entry with the key \"" + key + "\" already exists");
  }
  members.emplace_back(std::move(key), std::move(value));
}

// Replacing a value leaves the member at its old position.
void JsonDict::Set(std::string key, JsonValue value) {
  if (JsonValue* existing = Find(key)) {
    *existing = std::move(value);
    return;
  }
  members.emplace_back(std::move(key), std::move(value));
}

bool JsonDict::Remove(std::string_view key) {
  auto it = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.first == key; });
  if (it == members.end()) return false;
  members.erase(it);
  return true;
}

// Member order is ignored; equal sizes and a one-way lookup suffice only while keys are unique.
bool JsonDict::operator==(const JsonDict& other) const {
  if (members.size() != other.members.size()) return false;
  for (const auto& [key, value] : members) {
    const JsonValue* theirs = other.Find(key);
    if (!theirs || !(*theirs == value)) return false;
  }
  return true;
}

void JsonDict::AppendUnchecked(std::string key, JsonValue value) {
  members.emplace_back(std::move(key), std::move(value));
}

void JsonDict::KeepLastOfEachKey() {
  const size_t count = members.size();
  if (count < 2) return;
  std::vector<bool> drop(count, false);
  bool anyDropped = false;
  // Few members are compared pairwise, without the index array and sort.
  if (count <= 16) {
    for (size_t i = 0; i < count; ++i) {
      for (size_t j = i + 1; j < count; ++j) {
        if (members[i].first == members[j].first) {
          drop[i] = anyDropped = true;
          break;
        }
      }
    }
  } else {
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    // Stability keeps equal keys in index order, so each one followed by its equal is an earlier
    // duplicate.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return members[a].first < members[b].first; });
    for (size_t k = 0; k + 1 < count; ++k) {
      if (members[order[k]].first == members[order[k + 1]].first) drop[order[k]] = anyDropped = true;
    }
  }
  if (!anyDropped) return;
  // Compacts in place, keeping order: keys a, b, a drop index 0 and leave b, a.
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    if (drop[i]) continue;
    if (kept != i) members[kept] = std::move(members[i]);
    ++kept;
  }
  members.resize(kept);
}

// The per-frame hook lists: joining, leaving, the walks and compaction.
#include "engine/core/HookLists.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/HookGuard.h"

namespace engine {
namespace {

// Gives the first entry whose order is not below `order`, or the end, by binary search, so each
// list must stay sorted by order. In a list of 2, 5, 9, looking up 5 finds 5 but looking up 6
// finds 9: callers must check what they got.
template <class List>
auto FindOrder(List& list, uint64_t order) {
  return std::lower_bound(list.begin(), list.end(), order, [](const auto& e, uint64_t o) { return e.order < o; });
}

}  // namespace

void HookLists::Join(Component* c) {
  if (c->hooks_) joined_.push_back(c);
}

void HookLists::Leave(Component* c) {
  // One that leaves before the next walk must not be merged by it.
  std::erase(joined_, c);
  for (auto& list : lists_) {
    auto it = FindOrder(list, c->order_);
    if (it != list.end() && (it->component == c || it->resting == c)) {
      // Emptied, not erased: a walk under way holds pointers into this list.
      it->component = nullptr;
      it->resting = nullptr;
      dirty_ = true;
    }
  }
}

void HookLists::Rest(Component* c) {
  // Leaves dirty_ alone, since an entry moved between the two fields is never empty.
  for (auto& list : lists_) {
    auto it = FindOrder(list, c->order_);
    if (it == list.end()) continue;
    if (c->resting_ && it->component == c) {
      it->component = nullptr;
      it->resting = c;
    } else if (!c->resting_ && it->resting == c) {
      it->component = c;
      it->resting = nullptr;
    }
  }
}

// In creation order; a component that left and came back before Compact takes its old entry.
void HookLists::MergeJoined() {
  if (joined_.empty()) return;
  for (Component* c : joined_) {
    for (const FrameHookInfo& h : kFrameHooks) {
      if (!(c->hooks_ & h.bit)) continue;
      auto& list = lists_[static_cast<size_t>(h.hook)];
      const Entry entry{c->order_, c->resting_ ? nullptr : c, c->resting_ ? c : nullptr};
      auto it = FindOrder(list, c->order_);
      if (it != list.end() && it->order == c->order_) {
        *it = entry;
      } else {
        // Inserting at the found place keeps the list sorted: 5 joining 2 and 9 goes between them.
        list.insert(it, entry);
      }
    }
  }
  joined_.clear();
}

void HookLists::Drop(Component* c, FrameHook hook) {
  auto& list = lists_[static_cast<size_t>(hook)];
  auto it = FindOrder(list, c->order_);
  // The order alone identifies the entry, so a resting component's is emptied too.
  if (it != list.end() && it->order == c->order_) {
    it->component = nullptr;
    it->resting = nullptr;
    dirty_ = true;
  }
}

template <class F>
void HookLists::Walk(FrameHook hook, F&& call) {
  // Must come before the pointers below are taken, as an insertion may move the entries.
  MergeJoined();
  auto& list = lists_[static_cast<size_t>(hook)];
  const char* name = HookName(hook);
  // Nothing joins or compacts the list during its walk, so its entries stay where they are.
  for (Entry *e = list.data(), *end = e + list.size(); e != end; ++e) {
    // Read only when the walk gets here, so an entry emptied by an earlier hook is skipped.
    Component* c = e->component;
    if (c) GuardHook(c, name, [&] { call(c); });
  }
}

void HookLists::Run(FrameHook hook) {
  switch (hook) {
    case FrameHook::FixedStep: return Walk(hook, [](Component* c) { c->OnFixedStep(); });
    case FrameHook::Frame: return Walk(hook, [](Component* c) { c->OnFrame(); });
    case FrameHook::AfterFrame: return Walk(hook, [](Component* c) { c->OnAfterFrame(); });
  }
}

void HookLists::CompactNow() {
  for (auto& list : lists_) {
    // Removal keeps the remaining entries in order, as FindOrder needs.
    std::erase_if(list, [](const Entry& e) { return e.component == nullptr && e.resting == nullptr; });
  }
  dirty_ = false;
}

}  // namespace engine

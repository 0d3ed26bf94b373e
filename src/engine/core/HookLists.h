// The per-frame hook walks: for each FrameHook, the live components that may have it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/FrameHook.h"

namespace engine {

class Component;

// Per hook, the live components that have it (that override it and have not given it up), in
// creation order. Most components have none, or sit on inactive screens, so the walks skip them. The lists are dense
// and keep their memory: a steady frame allocates nothing. Owned by the Engine; main thread only. Rules: a component
// joins between walks (never during one, which keeps a walk's indices steady); one that leaves keeps its entry,
// emptied, until Compact at the end of the frame. A resting component (Component::resting) keeps its entries, emptied
// but marked, through Compact: waking fills them again at once, so a walk under way reaches it if it has not passed
// them.
class HookLists {
 public:
  // `c` is live and has had its first frame (the engine calls this then, so a walk never meets a
  // component still waiting for it): it joins the lists of the hooks it may have before the
  // next walk.
  void Join(Component* c);
  // `c` was switched off or is dying: no walk reaches it from now on, the current one included.
  void Leave(Component* c);
  // `c`, live and started, has just begun or stopped resting: its entries are emptied or filled
  // again in place. One still waiting to join takes its state when it joins.
  void Rest(Component* c);
  // `c`, live and started, has given up `hook`: no walk of it reaches `c` from now on.
  void Drop(Component* c, FrameHook hook);
  // Calls `hook` on each component of its list, in creation order; a failing hook is logged
  // under its name. Components joining during the walk join the next one.
  void Run(FrameHook hook);
  // Drops the entries left empty; at the end of a frame, outside any walk.
  void Compact() {
    if (dirty_) CompactNow();
  }

 private:
  struct Entry {
    uint64_t order;        // the component's creation order, kept after it leaves until Compact
    Component* component;  // null once it has left, or while it rests
    Component* resting;    // the component while it rests, else null; kept through Compact
  };
  void MergeJoined();
  void CompactNow();
  template <class F>
  void Walk(FrameHook hook, F&& call);

  std::array<std::vector<Entry>, kFrameHookCount> lists_;
  std::vector<Component*> joined_;  // made live since the last walk
  bool dirty_ = false;              // an entry was emptied
};

}  // namespace engine

// Pushes the bend vector to the renderers of its object and its children every frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class MeshRenderer;
}
class ObjectPool;

// The renderers are those present when it is created (inactive children included, so a look
// switched on later still bends), but for those under a child object with an
// UpdateCurvedVector of its own, which bends them itself. A pooled object waiting hidden in its
// pool is skipped (it rests: ObjectPool::RestWhileHidden); the frame it is shown it gets the
// current vector before it is drawn. Switched
// on, it bends its renderers at once, so one switched on with what it bends is right that frame.
class UpdateCurvedVector : public engine::Component {
 public:
  std::vector<engine::Handle<engine::MeshRenderer>> renderers;

  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  // Catches an object shown after this frame's OnFrame (by a component later in the order).
  void OnAfterFrame() override;

 private:
  bool Hidden() const;
  void Push();

  engine::Handle<ObjectPool> pool;
  int64_t bentFrame = -1;  // the frame of its last write from OnFrame or OnAfterFrame
};

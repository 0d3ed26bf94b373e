#include "gameplay/world/UpdateCurvedVector.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/ObjectPool.h"
#include "gameplay/GameUtil.h"
#include "gameplay/world/CurvedControl.h"

namespace {

// The renderers of `o` and its descendants, inactive ones included, but for those under a
// descendant with a bend of its own.
void Collect(const engine::SceneObject& o, std::vector<engine::Handle<engine::MeshRenderer>>& out) {
  for (const auto& c : o.components()) {
    if (auto* r = dynamic_cast<engine::MeshRenderer*>(c.get()); r && c->IsAlive()) out.emplace_back(r);
  }
  for (const engine::Transform* child : o.transform().children()) {
    const engine::SceneObject& below = child->sceneObject();
    if (!below.GetComponent<UpdateCurvedVector>()) Collect(below, out);
  }
}

}  // namespace

void UpdateCurvedVector::OnCreated() {
  renderers.clear();
  Collect(sceneObject(), renderers);
}

void UpdateCurvedVector::OnEnabled() {
  if (!Hidden()) Push();
}

// Looked up here rather than when created: the pool component may be added after this one.
// Hidden, the pool leaves it out of the frame walks: it has nothing to bend then.
void UpdateCurvedVector::OnFirstFrame() {
  pool = GetComponent<ObjectPool>();
  if (ObjectPool* p = pool.get()) p->RestWhileHidden(*this);
}

// An object without a pool component counts as visible and is written every frame.
bool UpdateCurvedVector::Hidden() const {
  const ObjectPool* p = pool.get();
  return p && !p->IsVisible();
}

void UpdateCurvedVector::Push() {
  if (CurvedControl* curved = CurvedControl::Instance()) GameUtil::SetCurVect(renderers, curved->curVect);
}

void UpdateCurvedVector::OnFrame() {
  if (Hidden()) return;
  bentFrame = engine::Time::frameCount();
  Push();
}

void UpdateCurvedVector::OnAfterFrame() {
  // Only a pooled object is ever skipped in OnFrame; without a pool the hook goes for good.
  if (!pool.IsSet()) {
    Component::OnAfterFrame();
    return;
  }
  // Shown after its place in this frame's OnFrame walk had passed (or it rested there).
  const int64_t frame = engine::Time::frameCount();
  if (bentFrame == frame || Hidden()) return;
  bentFrame = frame;
  Push();
}

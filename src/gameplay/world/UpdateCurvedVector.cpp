#include "gameplay/world/UpdateCurvedVector.h"

#include "engine/core/SceneObject.h"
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
void UpdateCurvedVector::OnFirstFrame() { pool = GetComponent<ObjectPool>(); }

bool UpdateCurvedVector::Hidden() const {
  const ObjectPool* p = pool.get();
  return p && !p->IsVisible();
}

void UpdateCurvedVector::Push() {
  if (CurvedControl* curved = CurvedControl::Instance()) GameUtil::SetCurVect(renderers, curved->curVect);
}

void UpdateCurvedVector::OnFrame() {
  stale = Hidden();
  if (!stale) Push();
}

void UpdateCurvedVector::OnAfterFrame() {
  // Only a pooled object is ever skipped in OnFrame; without a pool the hook goes for good.
  if (!pool.IsSet()) {
    Component::OnAfterFrame();
    return;
  }
  if (!stale || Hidden()) return;
  stale = false;
  Push();
}

/*
 * Gathers the renderers once and writes CurvedControl's bend vector to them in at most one of two
 * passes per frame. OnFrame writes for a visible object and marks a hidden one stale; OnAfterFrame
 * writes only if a stale one has been shown since.
 */
#include "gameplay/world/UpdateCurvedVector.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/ObjectPool.h"
#include "gameplay/GameUtil.h"
#include "gameplay/world/CurvedControl.h"

void UpdateCurvedVector::OnCreated() {
  std::vector<engine::MeshRenderer*> found;
  sceneObject().GetComponentsInChildren<engine::MeshRenderer>(found, true);
  renderers.assign(found.begin(), found.end());
}

// Looked up here rather than when created: the pool component may be added after this one.
void UpdateCurvedVector::OnFirstFrame() { pool = GetComponent<ObjectPool>(); }

// An object without a pool component counts as visible and is written every frame.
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
  if (!stale || Hidden()) return;
  stale = false;
  Push();
}

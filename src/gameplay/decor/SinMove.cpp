#include "gameplay/decor/SinMove.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/ObjectPool.h"

void SinMove::OnCreated() { originPosition = transform().localPosition(); }

// By now the object sits in its final place in the hierarchy.
void SinMove::OnFirstFrame() { pool = sceneObject().GetComponentInParent<ObjectPool>(); }

void SinMove::OnFrame() {
  const ObjectPool* p = pool.get();
  if (!p || p->IsVisible()) transform().SetLocalPosition(originPosition + phase.Sine() * maxMove);
  phase.Advance(angleSpeed * engine::Time::deltaTime());
}

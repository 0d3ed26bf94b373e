/*
 * Hands out waiting objects from the front of a queue and takes them back at its end,
 * instantiating the template only when no live one waits.
 */
#include "foundation/MonoObjectPool.h"

#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"

PooledMonoObject* MonoObjectPool::GetObject() {
  PooledMonoObject* obj = nullptr;
  while (!obj && !_available.empty()) {
    obj = _available.front().get();  // a copy destroyed meanwhile is dropped
    _available.erase(_available.begin());
  }
  if (!obj) {
    engine::Transform* parent = Parent ? &Parent->transform() : nullptr;
    engine::SceneObject* copy = engine::Templates::Instantiate(Template, nullptr);
    if (!copy) return nullptr;
    // The local scale is read before parenting and put back after it, so the copy keeps its
    // template's scale whatever SetParent does to it.
    const glm::vec3 scale = copy->transform().localScale();
    copy->transform().SetParent(parent, false);
    copy->transform().SetLocalScale(scale);
    obj = copy->GetComponent<PooledMonoObject>();
    if (!obj) {
      copy->Destroy();
      return nullptr;
    }
  }
  obj->OnShow();
  return obj;
}

void MonoObjectPool::HideObject(PooledMonoObject* obj) {
  if (!obj || !obj->IsAlive()) return;
  // Queued twice, one object would be handed to two callers.
  for (const auto& waiting : _available) {
    if (waiting.get() == obj) return;
  }
  obj->OnHide();
  _available.emplace_back(obj);
}

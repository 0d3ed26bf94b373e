// A pool component that makes a new copy of its template whenever none is available.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/PooledMonoObject.h"

namespace engine {
class Transform;
}

// Objects handed out are not tracked until they come back through HideObject. Main thread only.
class MonoObjectPool : public engine::Component {
 public:
  // Template path of the pooled object (its root carries a PooledMonoObject); set on the object.
  std::string Template;
  engine::Handle<engine::SceneObject> Parent;

  // The oldest available object, or a new copy when none is; shown. A template without a
  // PooledMonoObject on its root gives nullptr (the copy is destroyed).
  PooledMonoObject* GetObject();
  // Hides `obj` and makes it available again; a null or destroyed one, or one already waiting
  // here, is ignored.
  void HideObject(PooledMonoObject* obj);

  size_t AvailableCount() const { return _available.size(); }

 private:
  std::vector<engine::Handle<PooledMonoObject>> _available;
};

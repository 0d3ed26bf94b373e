// A plain list of pooled copies of one template, searched for hidden members.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "common/util/CommonUtil.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "foundation/ObjectPool.h"

// Owns no scene object: the members belong to the current scene and go with it, after which
// they are skipped. Never grows by itself; FindOne and the filling AvailableList allocate
// nothing. Main thread only.
template <class T>
class ListPool {
  static_assert(std::is_base_of_v<ObjectPool, T>, "ListPool holds ObjectPool members");

 public:
  // `max` copies of the template (a registered template path) under `parent` (nullptr: top
  // level), each hidden at once. A template whose root has no T adds nothing for that copy, and
  // the copy is destroyed (at the end of the frame), so no stray object is left in the scene.
  void Add(const std::string& templatePath, engine::Transform* parent, int max) {
    for (int i = 0; i < max; ++i) {
      engine::SceneObject* object = CommonUtil::AddChild(templatePath, parent);
      T* copy = object->GetComponent<T>();
      if (!copy) {
        object->Destroy();
        continue;
      }
      copy->Hide();
      list.emplace_back(copy);
    }
  }

  // The first hidden member in insertion order, or nullptr.
  T* FindOne() const {
    for (const auto& member : list) {
      T* m = member.get();
      if (m && !m->IsVisible()) return m;
    }
    return nullptr;
  }

  // Every hidden member, in insertion order, in a new list.
  std::vector<T*> AvailableList() const {
    std::vector<T*> out;
    AvailableList(out);
    return out;
  }
  // The same into `out` (cleared first), so a caller can keep one list for every call.
  void AvailableList(std::vector<T*>& out) const {
    out.clear();
    for (const auto& member : list) {
      T* m = member.get();
      if (m && !m->IsVisible()) out.push_back(m);
    }
  }

  const std::vector<engine::Handle<T>>& List() const { return list; }
  size_t Count() const { return list.size(); }

 private:
  std::vector<engine::Handle<T>> list;
};

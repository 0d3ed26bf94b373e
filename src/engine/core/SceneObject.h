// A named, tagged node of the scene: one Transform, any number of components, an active flag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;

// Created through Create (owned by the engine, never deleted by callers); destroyed with
// Destroy (end of frame) or DestroyNow, which also destroy its children.
class SceneObject : public Object {
 public:
  // The new object is active unless `parent` is inactive in the hierarchy.
  static SceneObject* Create(std::string name, Transform* parent = nullptr);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // The object's own flag, which stays true while an inactive ancestor keeps activeInHierarchy()
  // false.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    static_cast<Component*>(raw)->hooks_ = detail::FrameHooksOf<T>();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (auto* t = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    }
    for (Transform* child : transform_.children()) {
      child->sceneObject().GetComponentsInChildren<T>(out, includeInactive);
    }
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (auto* c = t->sceneObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Rises each time a component is added to this object or taken off it, so a reader keeping
  // what it found among the components (the UI's drag handlers) knows when to look again.
  uint64_t componentsVersion() const { return componentsVersion_; }

  // Depth-first search of the descendants by name; nullptr when absent.
  SceneObject* FindChild(const std::string& name) const;

  void Destroy();
  void DestroyNow();

  // Marks the root of this object to stay when another scene is loaded.
  void SetSurvivesSceneLoads();
  // Reads this object's own flag. SetSurvivesSceneLoads marks the root, so a child can answer
  // false although its root is marked.
  bool survivesSceneLoads() const { return survives_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  explicit SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();
  void RefreshActive();

  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t componentsVersion_ = 0;
  bool activeSelf_ = true;
  // Cached result of activeSelf_ and the parent's activeInHierarchy_; RefreshActive must run after
  // either changes.
  bool activeInHierarchy_ = true;
  bool survives_ = false;
  // While set, Attach no longer has the engine create added components.
  bool destroying_ = false;
  bool destroyQueued_ = false;
};

// Defined here because the body needs the complete SceneObject. owner_ is set in Attach, so a
// component's constructor must not call this.
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

// Here, where SceneObject is complete: read many times a frame by components.
inline Transform& Component::transform() const { return owner_->transform(); }

}  // namespace engine

/*
 * Links objects into the scene tree and keeps each one's effective active flag in step with its
 * own flag and its parent's. Attaching a component or a change of that flag leads to the engine,
 * which creates, activates or deactivates components; while a construction is open, creation is
 * queued instead.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
  Engine& e = Engine::Current();
  SceneObject* o = e.AdoptObject(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
  // Linked directly: the new object has no components yet, so copying the parent's flag is enough
  // and no hook has to run.
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
    o->activeInHierarchy_ = parent->sceneObject().activeInHierarchy_;
  }
  return o;
}

SceneObject::~SceneObject() = default;

void SceneObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
  ++componentsVersion_;
  Engine& e = Engine::Current();
  if (e.constructionDepth_ > 0) {
    // Only the last entry is compared, so a run of attachments to one object queues it once.
    if (e.pendingCreation_.empty() || e.pendingCreation_.back() != this) e.pendingCreation_.push_back(this);
  } else if (activeInHierarchy_ && !destroying_) {
    e.CreateComponents(*this);
  }
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void SceneObject::OnParentChanged() { RefreshActive(); }

void SceneObject::RefreshActive() {
  const Transform* p = transform_.parent();
  bool now = activeSelf_ && (!p || p->sceneObject().activeInHierarchy_);
  // An unchanged result ends the walk here: a child whose own flag is off stays off when its
  // parent comes back, and its subtree is left alone.
  if (now == activeInHierarchy_) return;
  // Set before the hooks run, because the children's refresh below reads it.
  activeInHierarchy_ = now;
  Engine& e = Engine::Current();
  if (now) {
    if (e.constructionDepth_ > 0) {
      e.pendingCreation_.push_back(this);
    } else {
      e.CreateComponents(*this);
    }
    for (size_t i = 0; i < components_.size(); ++i) e.ActivateComponent(components_[i].get());
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      e.DeactivateComponent(components_[i].get());
      e.StopRoutines(components_[i].get());  // also those of components disabled before
    }
  }
  // Hooks may destroy or reparent children on the way, shifting the ones after them down the
  // list: walk again until a walk changes nothing, so none is passed over.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < transform_.children().size(); ++i) {
      SceneObject& child = transform_.children()[i]->sceneObject();
      const bool was = child.activeInHierarchy_;
      child.RefreshActive();
      changed = changed || child.activeInHierarchy_ != was;
    }
  }
}

// Tests a child, then that child's descendants, before the next sibling; inactive objects are
// found too.
SceneObject* SceneObject::FindChild(const std::string& name) const {
  for (Transform* child : transform_.children()) {
    SceneObject& o = child->sceneObject();
    if (o.name_ == name) return &o;
    if (SceneObject* found = o.FindChild(name)) return found;
  }
  return nullptr;
}

void SceneObject::Destroy() { Engine::Current().QueueDestroy(this); }

void SceneObject::DestroyNow() { Engine::Current().DestroyObjectNow(this); }

void SceneObject::SetSurvivesSceneLoads() { transform_.root()->sceneObject().survives_ = true; }

}  // namespace engine

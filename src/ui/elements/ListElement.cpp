/*
 * Fills and empties a list of template copies, tracked by handles in the order they were added.
 * Add builds a copy, checks it for a BaseElement, attaches it and only then records it, so a
 * failed Add leaves the list as it was. Removal drops the handle and destroys the element's whole
 * object.
 */
#include "ui/elements/ListElement.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"

BaseElement* ListElement::Add() {
  engine::SceneObject* copy = engine::Templates::Instantiate(elementTemplate, nullptr);
  if (!copy) return nullptr;
  auto* element = copy->GetComponent<BaseElement>();
  if (!element) {
    engine::Log::Error("Can't not GetComponent: BaseElement on " + elementTemplate);
    // The copy has no parent and no entry in the list yet, so it must be destroyed here or it
    // would stay behind at the top level.
    copy->DestroyNow();
    return nullptr;
  }
  if (!copy->activeSelf()) copy->SetActive(true);
  // The copy was built at the top level, so its local values are the template's own.
  engine::Transform& t = copy->transform();
  const glm::vec3 scale = t.localScale();
  const glm::vec3 position = t.localPosition();
  const glm::quat rotation = t.localRotation();
  if (auto* rt = copy->GetComponent<engine::RectTransform>()) {
    rt->SetParent(&transform(), true);
  } else {
    t.SetParent(&transform(), true);
  }
  t.SetLocalScale(scale);
  t.SetLocalPosition(position);
  t.SetLocalRotation(rotation);
  elements.emplace_back(element);
  return element;
}

BaseElement* ListElement::Add(std::any value) {
  BaseElement* element = Add();
  if (element) element->SetData(std::move(value));
  return element;
}

void ListElement::Remove(BaseElement* element) {
  auto it = std::find_if(elements.begin(), elements.end(),
                         [&](const engine::Handle<BaseElement>& e) { return e.raw() == element; });
  if (it == elements.end()) return;
  elements.erase(it);
  if (element && element->IsAlive()) element->sceneObject().Destroy();
}

void ListElement::RemoveAll() {
  if (elements.empty()) return;
  for (auto& e : elements) {
    // An element already destroyed elsewhere gives null here, and just its entry goes.
    if (BaseElement* element = e.get()) element->sceneObject().Destroy();
  }
  elements.clear();
}

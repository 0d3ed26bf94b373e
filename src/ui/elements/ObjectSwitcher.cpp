/*
 * One pass sets each living entry active or inactive by its name, so no earlier choice has to be
 * remembered.
 */
#include "ui/elements/ObjectSwitcher.h"

void ObjectSwitcher::Switch(const std::string& name) {
  for (auto& entry : listObject) {
    if (engine::SceneObject* o = entry.get()) o->SetActive(o->name() == name);
  }
}

void ObjectSwitcher::SwitchDefault() {
  if (!defaultName.empty()) Switch(defaultName);
}

// Shows exactly the entries of a list of objects whose name matches, hiding the others.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

// Names match exactly (case-sensitive); a name matching no entry hides them all; entries that
// share a name are shown together. Destroyed entries are skipped. Before its first frame it
// switches to defaultName, unless that is empty.
class ObjectSwitcher : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SceneObject>> listObject;
  std::string defaultName;

  void Switch(const std::string& name);
  void SwitchDefault();

  void OnFirstFrame() override { SwitchDefault(); }
};

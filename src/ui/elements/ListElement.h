// A list of data-bound elements copied from one template, children of the list's object.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "ui/elements/BaseElement.h"

// elementTemplate is the resource path of the element's template (engine::Templates), whose
// root carries a BaseElement; a copy is activated even when the template's root is built
// inactive. A layout group on the list's object places the copies.
class ListElement : public engine::Component {
 public:
  std::string elementTemplate;

  const std::vector<engine::Handle<BaseElement>>& Elements() const { return elements; }
  int Count() const { return static_cast<int>(elements.size()); }

  // A new element at the end; nullptr (logged) when the template is unknown or its root has no
  // BaseElement.
  BaseElement* Add();
  BaseElement* Add(std::any data);
  // Destroys one element of this list; any other element is left alone.
  void Remove(BaseElement* element);
  void RemoveAll();

 private:
  std::vector<engine::Handle<BaseElement>> elements;
};

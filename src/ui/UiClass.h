// A registered UI class as the controller sees it: its simple name and how to find it on an object.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/SceneObject.h"

class UiObject;

// Declares a UI class's simple name (the key of the UI controller's registry and the last part
// of its template path). Every class that is registered, or that is a back screen, declares
// its own; UiClass::Of refuses a class that would only inherit its base's name.
#define UI_CLASS_NAME(Name)    \
  using UiSimpleNameOf = Name; \
  static constexpr std::string_view SimpleName() { return #Name; }

struct UiClass {
  using Finder = UiObject* (*)(engine::SceneObject&);

  std::string name;
  Finder find = nullptr;  // the component of this class on an object, or nullptr

  template <class T>
  static UiClass Of() {
    static_assert(std::is_base_of_v<UiObject, T>, "a UI class derives from UiObject");
    static_assert(std::is_same_v<typename T::UiSimpleNameOf, T>,
                  "declare the class's own simple name with UI_CLASS_NAME(ClassName)");
    return {std::string(T::SimpleName()), [](engine::SceneObject& o) -> UiObject* { return o.GetComponent<T>(); }};
  }
};

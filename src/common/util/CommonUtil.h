// Small helpers shared by the game and the frameworks: following a target value, weighted
// picks, instantiating templates as children, optional actions, settings shortcuts, safe
// activation, a blinking label and a rising "+N" label.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

// A template is named by the resource path it is registered under (engine::Templates). Main
// thread only.
class CommonUtil {
 public:
  CommonUtil() = delete;

  // Moves `value` toward `target` by `speed` × the scaled frame time, never past it.
  static void Follow(float& value, float target, float speed);
  // Index i with probability values[i] / sum, from the engine's shared generator; 0 when the
  // list is empty or sums to 0. Negative weights are outside the contract.
  static int Rand(const std::vector<int>& values);

  // Instantiates the template as a child of `parent` (nullptr: top level). The copy keeps the
  // template's local scale and local position, and its rotation in world terms. An empty or
  // unknown path is a programming error: std::invalid_argument, nothing is created.
  static engine::SceneObject* AddChild(const std::string& templatePath, engine::Transform* parent);
  // The same, returning the copy's component T (nullptr when its root has none).
  template <class T>
  static T* AddChild(const std::string& templatePath, engine::Transform* parent) {
    return AddChild(templatePath, parent)->GetComponent<T>();
  }

  static void DoAction(const std::function<void()>& action) {
    if (action) action();
  }
  template <class T>
  static void DoAction(const std::function<void(T)>& action, const std::type_identity_t<T>& value) {
    if (action) action(value);
  }
  // Invokes the variable's action, then clears the variable: an action stored into it during
  // the call is lost (ActionUtil::ExecuteOnce keeps it).
  static void DoTrigger(std::function<void()>& trigger);

  // Settings store shortcuts; booleans are kept as the ints 1 and 0.
  static bool GetBool(const std::string& key, bool def = false);
  static void SetBool(const std::string& key, bool value);
  static int GetInt(const std::string& key, int def = 0);
  static void SetInt(const std::string& key, int value);

  // An empty or destroyed object is ignored.
  static void SetActive(const engine::Handle<engine::SceneObject>& go, bool active);

  // A frame routine (the caller starts it on one of its components): `text` on the label for
  // 0.15 s, then empty for 0.15 s, four times in scaled time, then empty; 1.2 s in all. Each
  // setting is skipped while the label is destroyed.
  static engine::Routine BlinkText(engine::Handle<engine::Text> label, std::string text);
  // Shows `text` on the label and raises it by `up` from where it stands over 0.5 s
  // (exponential ease-out), then puts its text and anchored position back and runs `onfinish`
  // (an empty one is skipped). A missing label is a programming error (std::invalid_argument);
  // one destroyed during the rise ends the effect silently.
  static void PlusEffect(engine::Handle<engine::Text> label, std::string text, float up,
                         std::function<void()> onfinish);
};

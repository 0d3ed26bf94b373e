// Scenes registered by name and templates registered by resource path, each with a builder.
#pragma once

#include <functional>
#include <string>

namespace engine {

class SceneObject;
class Transform;

// Process-wide registry; registering a name again replaces its builder.
class Scenes {
 public:
  using Builder = std::function<void()>;  // creates the scene's objects
  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  // Single-mode load, carried out at the start of the next frame: every object not marked to
  // survive scene loads is destroyed, then the builder runs. An unknown name is logged.
  static void Load(const std::string& name);
  static const std::string& ActiveSceneName();
};

// Process-wide registry of templates ("prefabs"): a builder fills a fresh root object.
class Templates {
 public:
  using Builder = std::function<void(SceneObject& root)>;
  static void Register(const std::string& path, Builder builder);
  static bool Exists(const std::string& path);
  // Builds a fresh copy under `parent` (nullptr: top level). The root is named after the last
  // path element. Components are created once the whole copy is built, so builders can set
  // fields before OnCreated runs. Unknown path: logged, nullptr.
  static SceneObject* Instantiate(const std::string& path, Transform* parent = nullptr);
};

namespace detail {
// Runs the named scene's builder (or only tells whether it exists); used by the engine.
bool BuildScene(const std::string& name, bool onlyCheck);
}  // namespace detail

}  // namespace engine

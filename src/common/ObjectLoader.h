// Creates scene objects from templates, named by their resource paths, at once or after an
// asynchronous load.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// A template is the resource path it is registered under (engine::Templates); an empty path is
// "no template". Creating from no template is a programming error (std::invalid_argument,
// nothing created). Main thread only.
class ObjectLoader : public engine::Component {
 public:
  // The template the instance operations create from ("template" is a C++ keyword).
  std::string templatePath;

  // A copy of `templatePath` under `parent`, keeping the template's local scale and position
  // (as CommonUtil::AddChild).
  static engine::SceneObject* Create(const std::string& templatePath, engine::Transform* parent);
  // The template at `path` if there is one, else no template (empty).
  static std::string Load(const std::string& path);
  // The loaded template, or empty, reaches `callback` once the load has finished (a frame
  // later), while `mono` is still active. `callback` must be set (std::invalid_argument).
  static void LoadAsync(engine::Component* mono, const std::string& path,
                        std::function<void(const std::string&)> callback);
  // The copy reaches `callback`; when nothing was loaded, or `parent` was destroyed meanwhile,
  // the creation fails (logged) and `callback` is not called.
  static void CreateAsync(engine::Component* mono, const std::string& path, engine::Transform* parent,
                          std::function<void(engine::SceneObject*)> callback);

  // The same with this component's own scene object as parent.
  engine::SceneObject* Create();
  engine::SceneObject* Create(const std::string& path);
  void CreateAsync(const std::string& path, std::function<void(engine::SceneObject*)> callback);

 private:
  static engine::Routine LoadAsyncCo(std::string path, std::function<void(const std::string&)> callback);
};

/*
 * Keeps scene and template builders in two maps by name and runs them on request. Loading a scene
 * only files a request with the engine, which builds it later through BuildScene, while a template
 * is built during the call.
 */
#include "engine/core/Scenes.h"

#include <exception>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Made on first use, so builders can be registered during static initialisation, whatever the
// order of the source files.
std::map<std::string, Scenes::Builder>& SceneRegistry() {
  static std::map<std::string, Scenes::Builder> r;
  return r;
}

std::map<std::string, Templates::Builder>& TemplateRegistry() {
  static std::map<std::string, Templates::Builder> r;
  return r;
}

}  // namespace

void Scenes::Register(const std::string& name, Builder builder) { SceneRegistry()[name] = std::move(builder); }

bool Scenes::IsRegistered(const std::string& name) { return SceneRegistry().count(name) > 0; }

void Scenes::Load(const std::string& name) { Engine::Current().RequestSceneLoad(name); }

const std::string& Scenes::ActiveSceneName() { return Engine::Current().activeSceneName(); }

bool detail::BuildScene(const std::string& name, bool onlyCheck) {
  auto it = SceneRegistry().find(name);
  if (it == SceneRegistry().end()) return false;
  // An empty builder still counts as a known scene; it just creates nothing.
  if (!onlyCheck && it->second) it->second();
  return true;
}

void Templates::Register(const std::string& path, Builder builder) { TemplateRegistry()[path] = std::move(builder); }

bool Templates::Exists(const std::string& path) { return TemplateRegistry().count(path) > 0; }

SceneObject* Templates::Instantiate(const std::string& path, Transform* parent) {
  auto it = TemplateRegistry().find(path);
  if (it == TemplateRegistry().end()) {
    Log::Error("Template not found: " + path);
    return nullptr;
  }
  // "ui/Panel" gives "Panel"; a path without a slash is used whole.
  auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  Engine& e = Engine::Current();
  // Opened before the root exists, so Attach queues its components until EndConstruction.
  e.BeginConstruction();
  SceneObject* root = SceneObject::Create(name, parent);
  try {
    it->second(*root);
  } catch (const std::exception& ex) {
    // Not rethrown, so the construction is still closed and the partly built root is returned.
    Log::Error("Building template " + path + " failed: " + ex.what());
  }
  e.EndConstruction();
  return root;
}

}  // namespace engine

/*
 * Creates scene objects from template paths, directly or through a routine that waits one frame.
 * CreateAsync builds on LoadAsync, which starts LoadAsyncCo on the given component; the loaded
 * path then comes back through a callback that calls Create. The instance forms pass this
 * component's own transform as the parent.
 */
#include "common/ObjectLoader.h"

#include <stdexcept>

#include "common/util/CommonUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"

engine::SceneObject* ObjectLoader::Create(const std::string& templatePath, engine::Transform* parent) {
  return CommonUtil::AddChild(templatePath, parent);
}

std::string ObjectLoader::Load(const std::string& path) {
  return !path.empty() && engine::Templates::Exists(path) ? path : std::string();
}

void ObjectLoader::LoadAsync(engine::Component* mono, const std::string& path,
                             std::function<void(const std::string&)> callback) {
  if (!mono) throw std::invalid_argument("ObjectLoader::LoadAsync: no component to run on");
  if (!callback) throw std::invalid_argument("ObjectLoader::LoadAsync: a callback is required");
  mono->StartRoutine(LoadAsyncCo(path, std::move(callback)));
}

void ObjectLoader::CreateAsync(engine::Component* mono, const std::string& path, engine::Transform* parent,
                               std::function<void(engine::SceneObject*)> callback) {
  // Checked here because LoadAsync receives the lambda below, which is never empty, so its own
  // check would not notice.
  if (!callback) throw std::invalid_argument("ObjectLoader::CreateAsync: a callback is required");
  // The parent may go while the load runs: then the copy has nowhere to go.
  engine::Handle<engine::SceneObject> parentObject(parent ? &parent->sceneObject() : nullptr);
  LoadAsync(mono, path, [parentObject, callback = std::move(callback)](const std::string& loaded) {
    // A handle that was set but no longer resolves means the parent was destroyed. One that was
    // never set means no parent was asked for, and creation goes on with a null parent.
    if (parentObject.IsSet() && !parentObject) {
      engine::Log::Error("ObjectLoader::CreateAsync: the parent was destroyed during the load of " + loaded);
      return;
    }
    engine::SceneObject* p = parentObject.get();
    callback(Create(loaded, p ? &p->transform() : nullptr));
  });
}

engine::SceneObject* ObjectLoader::Create() { return Create(templatePath, &transform()); }

engine::SceneObject* ObjectLoader::Create(const std::string& path) { return Create(Load(path), &transform()); }

void ObjectLoader::CreateAsync(const std::string& path, std::function<void(engine::SceneObject*)> callback) {
  CreateAsync(this, path, &transform(), std::move(callback));
}

// Both parameters are taken by value: the coroutine outlives the call that starts it, so
// references could dangle after the wait.
engine::Routine ObjectLoader::LoadAsyncCo(std::string path, std::function<void(const std::string&)> callback) {
  // Templates are built in memory; the load finishes with the next frame, as a packaged
  // resource read in the background would.
  co_await engine::NextFrame{};
  // The path is looked up after the wait, so what counts is whether the template exists then.
  callback(Load(path));
}

// Base of the game's one application controller: its life-cycle hooks, scene loading with a
// callback one frame later, and the periodic internet check.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/WebRequest.h"
#include "foundation/MonoPersistent.h"
#include "timing/Runner.h"

// T is the derived controller (`class GameController : public GameControllerBase<GameController>`).
// Being a MonoPersistent<T>, the first controller survives scene loads and is T::Instance().
// Hook order: OnAwake when created; before its first frame OnStart, then the first internet
// check; OnPause / OnResume when the application is paused or resumed; OnEnd when destroyed.
//
// The internet check fetches the app identity's CheckInternetUrl and records whether it succeeded;
// the next check starts 60 s of real time after the previous one completed, so checks never
// overlap and the time scale neither stretches nor freezes them. An empty address fails at
// once, which counts as no connection. Main thread only.
template <class T>
class GameControllerBase : public MonoPersistent<T> {
 public:
  // Loads `sceneName` in place of the current scene (objects that survive scene loads stay)
  // and calls `onSuccess`, if set, one frame later, when the new scene has replaced the old.
  // An unknown scene is logged and nothing is loaded or called.
  void LoadScene(const std::string& sceneName, std::function<void()> onSuccess) {
    if (!engine::Scenes::IsRegistered(sceneName)) {
      engine::Log::Error("Scene is not registered: " + sceneName);
      return;
    }
    engine::Scenes::Load(sceneName);
    this->StartRoutine(WaitOneFrame(std::move(onSuccess)));
  }

  void CheckInternet() { this->StartRoutine(CheckInternetCo()); }

  // The result of the latest completed check; false until the first one has completed.
  bool InternetConnected() const { return internetConnected; }

 protected:
  virtual void OnStart() = 0;
  virtual void OnEnd() {}
  virtual void OnPause() {}
  virtual void OnResume() {}

 private:
  static constexpr float CheckInternetInterval = 60.0f;
  static std::string CheckInternetUrl() { return engine::AppIdentity::CheckInternetUrl(); }

  engine::Routine WaitOneFrame(std::function<void()> onSuccess) {
    co_await engine::NextFrame{};
    if (onSuccess) onSuccess();
  }

  // Once a minute in play: with no address it makes no request at all, and the captures are
  // kept to one pointer, so a check allocates only what a real request needs.
  engine::Routine CheckInternetCo() {
    const std::string url = CheckInternetUrl();
    if (url.empty()) {
      internetConnected = false;  // fails at once: nothing to ask
    } else {
      auto request = engine::WebRequest::Get(url);
      request->Send();
      const engine::WebRequest* pending = request.get();  // held by this frame throughout the wait
      engine::WaitUntil completed{[pending] { return pending->isDone(); }};
      co_await completed;
      internetConnected = request->error().empty();
    }
    // Stopped when this controller is destroyed (OnDestroyed), so `this` is never called dead.
    nextCheck = Runner::Delay(CheckInternetInterval, true, [this] { CheckInternet(); });
  }

  // Engine entry points.
  void OnFirstFrame() final {
    OnStart();
    CheckInternet();
  }
  void OnApplicationPaused(bool paused) final {
    if (paused) {
      OnPause();
    } else {
      OnResume();
    }
  }
  void OnDestroyed() final {
    if (nextCheck) nextCheck->Stop();
    OnEnd();
  }

  bool internetConnected = false;
  Runner::Ptr nextCheck;  // the wait for the next check, once one has completed
};

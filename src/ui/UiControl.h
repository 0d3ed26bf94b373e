// The UI controller: owns every screen, popup and UI object, switches, fades and goes back.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/core/SceneObject.h"
#include "ui/IUiControl.h"
#include "ui/ObjectHolder.h"

namespace engine {
class EventSystem;
}

// Put on an object of the start scene, with the fields below set by the scene builder before
// the component is created (in the same construction batch). Creation makes the first
// controller the instance, keeps it across scene loads, covers the UI in black and fades in,
// and registers ConfirmPopup and MessagePopup under commonPopupRoot. A later controller is
// left alone and inert. Every frame a released Escape key (the phone's back key) calls Back().
//
// Popups: each open popup has one closing action on the back stack, the last opened on top.
// Fades: the newest fade drives the fade layer; an older one still running keeps its timing
// and completion but no longer writes the layer, and only the newest fade-in switches the
// layer off at its end. Fades run in real time.
// A faded switch (SwitchScreen with a current screen, FadeOutFadeIn) is under way from its
// start until its middle step has run. Meanwhile another faded switch and the back step are
// dropped (logged): the screen about to be hidden must not start a second switch that would
// land after the first and leave its screen running unseen behind the second.
class UiControl : public engine::Component, public IUiControl {
 public:
  engine::EventSystem* eventSystem = nullptr;  // held only
  engine::Handle<engine::SceneObject> popupRoot;
  engine::Handle<engine::SceneObject> commonPopupRoot;
  engine::Handle<engine::SceneObject> uiObjectRoot;
  engine::Handle<engine::SceneObject> screenRoot;
  engine::Handle<engine::Image> fadeLayer;  // full-screen, black, alpha animated

  // The controller in use, or nullptr before one is created or after it is destroyed.
  static IUiControl* Instance();

  using IUiControl::GetScreen;
  using IUiControl::HideUiObject;
  using IUiControl::RegistBackScreen;
  using IUiControl::RegistPopup;
  using IUiControl::RegistScreen;
  using IUiControl::RegistUiObject;
  using IUiControl::ShowPopup;
  using IUiControl::ShowUiObject;
  using IUiControl::SwitchScreen;
  using IUiControl::SwitchScreenImmediately;

  void RegistUiObject(const UiClass& type) override;
  void RegistScreen(const UiClass& type) override;
  void RegistPopup(const UiClass& type) override;
  void RegistBackScreen(const UiClass& screen, const UiClass& backScreen) override;
  void ShowUiObject(const UiClass& type) override;
  void HideUiObject(const UiClass& type) override;
  void SwitchScreen(const UiClass& type, Parameters param) override;
  void SwitchScreenImmediately(const UiClass& type, Parameters param) override;
  UiScreen* GetScreen(const UiClass& type) override;
  void ShowPopup(const UiClass& type, Action onOk, Action onCancel, Parameters param) override;
  void HidePopup(const std::string& name, Action onSuccess) override;
  void ShowConfirmPopup(const std::string& title, const std::string& message, Action onOk, Action onCancel) override;
  void ShowConfirmPopup(const std::string& title, const std::string& message, Action onOk) override;
  void ShowMessagePopup(const std::string& title, const std::string& message, Action onOk) override;
  void ShowMessagePopup(const std::string& title, const std::string& message) override;
  void FadeIn(Action onSuccess) override;
  void FadeOut(Action onSuccess) override;
  void FadeOutFadeIn(Action onSwitch) override;
  void Back() override;

  // Open popups (closing actions waiting on the back stack).
  size_t backStackSize() const { return backStack.size(); }

  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void Init();
  void RegistUiObject(const UiClass& type, const std::string& directory, engine::SceneObject* parent);
  void ShowUiObject(const UiClass& type, bool showBlockingLayer);
  // onSuccess gets whether this fade was still the newest when it ended.
  void Fade(float start, float end, float time, std::function<void(bool newest)> onSuccess);
  ObjectHolder* GetHolder(const std::string& name);

  std::map<std::string, engine::Handle<ObjectHolder>> holderDict;
  engine::Handle<UiScreen> curScreen;
  std::string curScreenName;  // the class curScreen was switched to under
  std::vector<Action> backStack;
  std::map<std::string, UiClass> backScreenDict;
  uint64_t fadeGeneration = 0;
  bool switching = false;  // a faded switch is under way (see above)
  bool isInstance = false;

  static engine::Handle<UiControl> instance;
};

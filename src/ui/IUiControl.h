// What the game asks of the UI controller: registration, switching, popups, fades, back.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"
#include "ui/popups/Popup.h"
#include "ui/UiClass.h"
#include "ui/UiObject.h"
#include "ui/UiScreen.h"

// Reached as UiControl::Instance(). Classes are named by type (the templates below) or by
// their UiClass; registering a class instantiates it once, and every later operation only
// shows, hides and calls it. An unregistered class is logged as "Please regist: " and the
// operation does nothing more. Empty actions are skipped. Main thread only.
class IUiControl {
 public:
  using Action = std::function<void()>;
  using Parameters = UiObject::Parameters;

  virtual ~IUiControl() = default;

  // 1-3: from "UiObject/<name>", "Screen/<name>" or "Popup/<name>" under the matching root.
  template <class T>
  void RegistUiObject() {
    RegistUiObject(UiClass::Of<T>());
  }
  template <class T>
  void RegistScreen() {
    static_assert(std::is_base_of_v<UiScreen, T>, "RegistScreen takes a UiScreen");
    RegistScreen(UiClass::Of<T>());
  }
  template <class T>
  void RegistPopup() {
    static_assert(std::is_base_of_v<Popup, T>, "RegistPopup takes a Popup");
    RegistPopup(UiClass::Of<T>());
  }
  // 4: the back key on screen T1 switches to screen T2; a later call for T1 replaces it.
  template <class T1, class T2>
  void RegistBackScreen() {
    static_assert(std::is_base_of_v<UiScreen, T1> && std::is_base_of_v<UiScreen, T2>, "back screens are UiScreens");
    RegistBackScreen(UiClass::Of<T1>(), UiClass::Of<T2>());
  }
  // 5-6: a UI object shown without the blocking layer, and hidden.
  template <class T>
  void ShowUiObject() {
    ShowUiObject(UiClass::Of<T>());
  }
  template <class T>
  void HideUiObject() {
    HideUiObject(UiClass::Of<T>());
  }
  // 7-8: T becomes the current screen, with a fade through black or at once.
  template <class T>
  void SwitchScreen(Parameters param = {}) {
    static_assert(std::is_base_of_v<UiScreen, T>, "SwitchScreen takes a UiScreen");
    SwitchScreen(UiClass::Of<T>(), std::move(param));
  }
  template <class T>
  void SwitchScreenImmediately(Parameters param = {}) {
    static_assert(std::is_base_of_v<UiScreen, T>, "SwitchScreenImmediately takes a UiScreen");
    SwitchScreenImmediately(UiClass::Of<T>(), std::move(param));
  }
  // 9: the registered instance of screen T, shown or not; empty when not registered.
  template <class T>
  engine::Handle<T> GetScreen() {
    static_assert(std::is_base_of_v<UiScreen, T>, "GetScreen takes a UiScreen");
    return engine::Handle<T>(dynamic_cast<T*>(GetScreen(UiClass::Of<T>())));
  }
  // 10-12: open popup T; its OK hides it and runs onOk, cancel (or back) hides it and runs
  // onCancel.
  template <class T>
  void ShowPopup() {
    ShowPopup<T>(nullptr, nullptr, {});
  }
  template <class T>
  void ShowPopup(Action onOk) {
    ShowPopup<T>(std::move(onOk), nullptr, {});
  }
  template <class T>
  void ShowPopup(Action onOk, Action onCancel, Parameters param) {
    static_assert(std::is_base_of_v<Popup, T>, "ShowPopup takes a Popup");
    ShowPopup(UiClass::Of<T>(), std::move(onOk), std::move(onCancel), std::move(param));
  }

  // The same operations by class, in the order of the templates above.
  virtual void RegistUiObject(const UiClass& type) = 0;
  virtual void RegistScreen(const UiClass& type) = 0;
  virtual void RegistPopup(const UiClass& type) = 0;
  virtual void RegistBackScreen(const UiClass& screen, const UiClass& backScreen) = 0;
  virtual void ShowUiObject(const UiClass& type) = 0;
  virtual void HideUiObject(const UiClass& type) = 0;
  virtual void SwitchScreen(const UiClass& type, Parameters param) = 0;
  virtual void SwitchScreenImmediately(const UiClass& type, Parameters param) = 0;
  virtual UiScreen* GetScreen(const UiClass& type) = 0;
  virtual void ShowPopup(const UiClass& type, Action onOk, Action onCancel, Parameters param) = 0;
  // 13: hides the popup registered under `name`, then runs onSuccess; leaves the back stack
  // and the popup's hooks alone.
  virtual void HidePopup(const std::string& name, Action onSuccess) = 0;
  // 14-17: ConfirmPopup or MessagePopup with the parameters [title, message].
  virtual void ShowConfirmPopup(const std::string& title, const std::string& message, Action onOk, Action onCancel) = 0;
  virtual void ShowConfirmPopup(const std::string& title, const std::string& message, Action onOk) = 0;
  virtual void ShowMessagePopup(const std::string& title, const std::string& message, Action onOk) = 0;
  virtual void ShowMessagePopup(const std::string& title, const std::string& message) = 0;
  // 18-20: fades of the full-screen fade layer, in real time. A faded switch (SwitchScreen from
  // a current screen, FadeOutFadeIn) asked for while another is under way is dropped.
  virtual void FadeIn(Action onSuccess) = 0;
  virtual void FadeOut(Action onSuccess) = 0;
  virtual void FadeOutFadeIn(Action onSwitch) = 0;
  // 21: close the top popup, or go to the current screen's back screen, or ask to quit; nothing
  // while a faded switch is under way.
  virtual void Back() = 0;
};

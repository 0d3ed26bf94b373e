/*
 * Keeps every registered screen, popup and UI object as a child of its own ObjectHolder, found
 * through one map keyed by class name. Registration clones and hides them; showing activates the
 * holder, then hands the parameters to OnShow. Faded screen changes run through Fade, whose tween
 * completion performs the switch and starts the fade-in. Popups push closing actions that Back()
 * pops, and with none left Back() goes to the registered back screen or asks whether to quit. A
 * name must be registered before it is shown, otherwise the lookup logs an error and the call does
 * nothing.
 */
#include "ui/UiControl.h"

#include "ad_network/AdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/MessagePopup.h"
#include "ui/UiConfig.h"
#include "ui/UiUtil.h"

engine::Handle<UiControl> UiControl::instance;

IUiControl* UiControl::Instance() { return instance.get(); }

void UiControl::OnCreated() {
  // Returning here leaves isInstance false, and that flag keeps a later controller's OnFrame and
  // OnDestroyed from acting.
  if (instance) return;
  instance = this;
  isInstance = true;
  sceneObject().SetSurvivesSceneLoads();
  Init();
}

void UiControl::OnDestroyed() {
  if (isInstance && instance.get() == this) instance.reset();
}

void UiControl::Init() {
  // Comes before FadeIn, which already creates a tween.
  engine::Tween::Init();
  FadeIn(nullptr);
  RegistUiObject(UiClass::Of<ConfirmPopup>(), "Popup", commonPopupRoot.get());
  RegistUiObject(UiClass::Of<MessagePopup>(), "Popup", commonPopupRoot.get());
}

void UiControl::OnFrame() {
  // A full-screen ad owns the screen: the back key must not move the game behind it.
  if (isInstance && engine::Input::Get().GetKeyUp(engine::Key::Escape) && !ad_network::IsAdShowing()) Back();
}

// ---- registration --------------------------------------------------------------------------

void UiControl::RegistUiObject(const UiClass& type, const std::string& directory, engine::SceneObject* parent) {
  const std::string& name = type.name;
  if (holderDict.count(name)) {
    engine::Log::Warning("Already registered, the first stays: " + name);
    return;
  }
  // The holder comes first because the child is cloned under it. Each failure before the map entry
  // is made destroys the holder, so the name stays free and nothing half built remains in the
  // scene.
  engine::SceneObject* holderObject = UiUtil::Clone(std::string(ObjectHolder::SimpleName()), parent);
  if (!holderObject) return;
  auto* holder = holderObject->GetComponent<ObjectHolder>();
  if (!holder) {
    engine::Log::Error("Can't not GetComponent: " + std::string(ObjectHolder::SimpleName()));
    holderObject->DestroyNow();
    return;
  }
  // Directory "Popup" and name "MessagePopup" give the template path "Popup/MessagePopup".
  engine::SceneObject* child = UiUtil::Clone(directory + "/" + name, holderObject);
  if (!child) {
    holderObject->DestroyNow();
    return;
  }
  holder->child = child;
  if (UiObject* object = type.find(*child)) {
    object->OnCreate();
  } else {
    engine::Log::Error("Can't not GetComponent: " + name);
  }
  // Entered after OnCreate has run, so an object cannot look itself up by name from its own
  // OnCreate.
  holderDict[name] = holder;
  holder->Hide();
}

void UiControl::RegistUiObject(const UiClass& type) { RegistUiObject(type, "UiObject", uiObjectRoot.get()); }

void UiControl::RegistScreen(const UiClass& type) { RegistUiObject(type, "Screen", screenRoot.get()); }

void UiControl::RegistPopup(const UiClass& type) { RegistUiObject(type, "Popup", popupRoot.get()); }

void UiControl::RegistBackScreen(const UiClass& screen, const UiClass& backScreen) {
  // Unlike the registration of objects, a repeated call replaces the earlier back screen.
  backScreenDict.insert_or_assign(screen.name, backScreen);
}

ObjectHolder* UiControl::GetHolder(const std::string& name) {
  auto it = holderDict.find(name);
  // The second test catches a holder that was registered but has since been destroyed, which
  // leaves its handle empty.
  if (it == holderDict.end() || !it->second) {
    engine::Log::Error("Please regist: " + name);
    return nullptr;
  }
  return it->second.get();
}

// ---- UI objects and screens ----------------------------------------------------------------

void UiControl::ShowUiObject(const UiClass& type) { ShowUiObject(type, false); }

void UiControl::ShowUiObject(const UiClass& type, bool showBlockingLayer) {
  ObjectHolder* holder = GetHolder(type.name);
  if (!holder) return;
  holder->Show(showBlockingLayer);
  UiObject* object = holder->child ? type.find(*holder->child) : nullptr;
  if (!object) {
    engine::Log::Error("Can't not GetComponent: " + type.name);
    return;
  }
  object->OnShow({});
}

void UiControl::HideUiObject(const UiClass& type) {
  ObjectHolder* holder = GetHolder(type.name);
  if (!holder) return;
  if (UiObject* object = holder->child ? type.find(*holder->child) : nullptr) object->OnHide();
  holder->Hide();
}

void UiControl::SwitchScreen(const UiClass& type, Parameters param) {
  if (switching) {
    engine::Log::Info("A faded switch is under way; the switch to " + type.name + " is dropped");
    return;
  }
  // With no live current screen there is nothing to fade out, so the switch happens at once and
  // only the fade-in plays. Otherwise the lambda keeps its own copies of type and param, because
  // it runs when the fade-out ends, long after this call has returned.
  if (curScreen) {
    FadeOutFadeIn([this, type, param = std::move(param)] { SwitchScreenImmediately(type, param); });
  } else {
    SwitchScreenImmediately(type, std::move(param));
    FadeIn(nullptr);
  }
}

void UiControl::SwitchScreenImmediately(const UiClass& type, Parameters param) {
  if (UiScreen* current = curScreen.get()) {
    current->OnHide();
    if (ObjectHolder* old = GetHolder(curScreenName)) old->Hide();
  }
  ObjectHolder* holder = GetHolder(type.name);
  if (!holder) return;
  holder->Show(false);
  auto* screen = holder->child ? dynamic_cast<UiScreen*>(type.find(*holder->child)) : nullptr;
  if (!screen) {
    engine::Log::Error("Can't not GetComponent: " + type.name);
    return;
  }
  // Set before OnShow, so a screen that calls Back() or switches again from its OnShow is already
  // the current one.
  curScreen = screen;
  curScreenName = type.name;
  screen->OnShow(param);
}

// Finds a registered screen whether or not it is showing; a registered class that is not a
// UiScreen gives nullptr through the cast.
UiScreen* UiControl::GetScreen(const UiClass& type) {
  ObjectHolder* holder = GetHolder(type.name);
  if (!holder || !holder->child) return nullptr;
  return dynamic_cast<UiScreen*>(type.find(*holder->child));
}

// ---- popups --------------------------------------------------------------------------------

void UiControl::ShowPopup(const UiClass& type, Action onOk, Action onCancel, Parameters param) {
  // A copy, since the actions below outlive the reference `type`.
  const std::string name = type.name;
  ObjectHolder* holder = GetHolder(name);
  if (!holder) return;
  backStack.push_back([this, name, onCancel] { HidePopup(name, onCancel); });
  holder->Show(true);
  auto* popup = holder->child ? dynamic_cast<Popup*>(type.find(*holder->child)) : nullptr;
  if (!popup) {
    engine::Log::Error("Can't not GetComponent: " + name);
    return;
  }
  popup->SetOnClickOk([this, name, onOk] {
    // The top closing action is dropped, not run: OK is not a cancel.
    if (!backStack.empty()) backStack.pop_back();
    HidePopup(name, onOk);
  });
  // The cancel button takes the same path as the Escape key. With popups A and then B open,
  // cancelling B pops B's closing action, hides B, runs its onCancel and leaves A's action on top.
  popup->SetOnClickCancel([this] { Back(); });
  popup->OnShow(param);
}

void UiControl::HidePopup(const std::string& name, Action onSuccess) {
  ObjectHolder* holder = GetHolder(name);
  if (!holder) return;
  // Hidden before the callback, so the callback may open the same popup again without it being
  // hidden afterwards. The back stack is not touched here: the OK action and Back() pop their
  // entry before they get here.
  holder->Hide();
  if (onSuccess) onSuccess();
}

void UiControl::ShowConfirmPopup(const std::string& title, const std::string& message, Action onOk, Action onCancel) {
  ShowPopup<ConfirmPopup>(std::move(onOk), std::move(onCancel), {title, message});
}

void UiControl::ShowConfirmPopup(const std::string& title, const std::string& message, Action onOk) {
  ShowConfirmPopup(title, message, std::move(onOk), nullptr);
}

void UiControl::ShowMessagePopup(const std::string& title, const std::string& message, Action onOk) {
  // The cancel action is null, so closing a message with the back key does not run onOk.
  ShowPopup<MessagePopup>(std::move(onOk), nullptr, {title, message});
}

void UiControl::ShowMessagePopup(const std::string& title, const std::string& message) {
  ShowMessagePopup(title, message, nullptr);
}

// ---- fades ---------------------------------------------------------------------------------

void UiControl::Fade(float start, float end, float time, std::function<void(bool newest)> onSuccess) {
  // Each fade remembers its own number. If fade 5 is still running when fade 6 starts, the writes
  // of 5 see 5 != 6 and stop, and its completion is told it is no longer the newest.
  const uint64_t generation = ++fadeGeneration;
  engine::Image* layer = fadeLayer.get();
  if (layer) {
    layer->SetEnabled(true);
    layer->SetColor({0, 0, 0, start});
  }
  auto write = [this, generation](float alpha) {
    if (generation != fadeGeneration) return;
    if (engine::Image* l = fadeLayer.get()) l->SetAlpha(alpha);
  };
  auto done = [this, generation, onSuccess = std::move(onSuccess)] {
    if (onSuccess) onSuccess(generation == fadeGeneration);
  };
  // Tied to the controller, not the layer: a completion (a screen switch) must not be lost.
  engine::Tween::Value(*this, start, end, time, write).SetIgnoreTimeScale().OnComplete(done);
}

void UiControl::FadeIn(Action onSuccess) {
  Fade(1, 0, UiConfig::FadeTime, [this, onSuccess = std::move(onSuccess)](bool newest) {
    // Without the newest test, an older fade-in ending during a later fade-out would switch the
    // layer off and uncover the screen.
    if (engine::Image* layer = fadeLayer.get(); layer && newest) layer->SetEnabled(false);
    if (onSuccess) onSuccess();
  });
}

void UiControl::FadeOut(Action onSuccess) {
  // Leaves the layer enabled and fully black; a later fade-in has to clear it.
  Fade(0, 1, UiConfig::FadeTime, [onSuccess = std::move(onSuccess)](bool) {
    if (onSuccess) onSuccess();
  });
}

void UiControl::FadeOutFadeIn(Action onSwitch) {
  if (switching) {
    engine::Log::Info("A faded switch is under way; another one is dropped");
    return;
  }
  switching = true;
  Fade(0, 1, UiConfig::FadeTime, [this, onSwitch = std::move(onSwitch)](bool) {
    // Cleared before onSwitch so that the new screen may itself go back or start another faded
    // switch. The fade-in comes last, so the layer is still black while the screens change.
    switching = false;
    if (onSwitch) onSwitch();
    FadeIn(nullptr);
  });
}

// ---- back ----------------------------------------------------------------------------------

void UiControl::Back() {
  if (switching) return;  // the screen it would act on is on its way out
  if (!backStack.empty()) {
    // Taken off the stack before it runs: the action may open another popup, and that push could
    // reallocate the vector under a function still executing.
    Action close = std::move(backStack.back());
    backStack.pop_back();
    if (close) close();
    return;
  }
  if (curScreen) {
    auto it = backScreenDict.find(curScreenName);
    if (it != backScreenDict.end()) {
      SwitchScreen(it->second, {});
      return;
    }
  }
  // This popup pushes its own closing action, so a second back step closes the question instead of
  // asking again.
  ShowConfirmPopup(
      UiConfig::QuitTitle, UiConfig::QuitMessage, [] { engine::Engine::Current().RequestQuit(); }, nullptr);
}

/*
 * Reads the live UI objects and turns them into one View and points to tap. Look is the entry: it
 * has Find fill the cached handles, then tests what is visible. The tap methods do no lookup of
 * their own; they use those handles, so they give nothing until a Look has found the objects.
 */
#include "app/bot/Screens.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/ConfirmRatePopup.h"
#include "game/screens/EndGameScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/PlayScreen.h"
#include "game/screens/StageIcon.h"
#include "game/screens/StageScreen.h"
#include "game/screens/StartGamePopup.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/elements/ListElement.h"
#include "ui/popups/MessagePopup.h"
#include "ui/elements/ObjectSwitcher.h"
#include "ui/UiControl.h"

namespace bot {
namespace {

bool Shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }

// The handle may hold nothing, so the pointer is tested before its object is asked; a missing
// component counts as hidden.
template <class T>
bool Shown(const engine::Handle<T>& component) {
  T* c = component.get();
  return c && c->sceneObject().activeInHierarchy();
}

template <class T>
engine::Handle<T> FindUnder(const engine::Handle<engine::SceneObject>& root) {
  return root ? engine::Handle<T>(root->GetComponentInChildren<T>(true)) : engine::Handle<T>();
}

engine::Handle<engine::SceneObject> Child(engine::Component* owner, const char* name) {
  return owner ? engine::Handle<engine::SceneObject>(owner->sceneObject().FindChild(name))
               : engine::Handle<engine::SceneObject>();
}

// Refuses anything under one pixel wide or high. That includes the negative sizes NextStage gets
// when an icon and the page do not overlap.
std::optional<glm::vec2> Centre(const engine::Rect& r) {
  if (r.width < 1.0f || r.height < 1.0f) return std::nullopt;
  return r.center();
}

}  // namespace

std::optional<glm::vec2> TapPoint(const engine::SceneObject* object) {
  if (!Shown(object)) return std::nullopt;
  const auto* rect = object->GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return Centre(rect->WorldBounds());
}

bool Screens::Find() {
  // All ten handles must be set for the short way out. While one is still missing, the whole
  // lookup below runs again on each Look.
  if (control_ && home_ && stage_ && play_ && end_ && loading_ && startPopup_ && message_ && confirm_ && rate_) {
    return true;
  }
  // The cast gives null both when there is no instance yet and when it is of another class.
  auto* control = dynamic_cast<UiControl*>(UiControl::Instance());
  if (!control) return false;
  control_ = control;
  home_ = control->GetScreen<HomeScreen>();
  stage_ = control->GetScreen<StageScreen>();
  play_ = control->GetScreen<PlayScreen>();
  end_ = control->GetScreen<EndGameScreen>();
  if (auto loading = control->GetScreen<LoadingScreen>()) loading_ = &loading->sceneObject();
  startPopup_ = FindUnder<StartGamePopup>(control->popupRoot);
  rate_ = FindUnder<ConfirmRatePopup>(control->popupRoot);
  message_ = FindUnder<MessagePopup>(control->commonPopupRoot);
  confirm_ = FindUnder<ConfirmPopup>(control->commonPopupRoot);
  // The buttons are searched for below their popups, so the popups must be found first; a missing
  // popup leaves its button's handle empty.
  startOk_ = Child(startPopup_.get(), "OkButton");
  messageOk_ = Child(message_.get(), "OkButton");
  confirmCancel_ = Child(confirm_.get(), "CancelButton");
  rateCancel_ = Child(rate_.get(), "CancelButton");
  // Popups and the loading screen are not required here: Look can work without them, since an
  // empty handle counts as hidden.
  return control_ && home_ && stage_ && play_ && end_;
}

// The order of the tests is the priority, because several objects can be shown at once. With the
// rate question open over the end screen the answer is Question, not End, while EndShown still
// says true.
View Screens::Look() {
  if (!Find()) return View::Nothing;
  if (control_->fadeLayer && control_->fadeLayer->enabled()) return View::Fading;
  if (Shown(message_)) return View::Message;
  if (Shown(confirm_) || Shown(rate_)) return View::Question;
  if (Shown(startPopup_)) return View::StartPopup;
  if (Shown(play_)) return View::Play;
  if (Shown(end_)) return View::End;
  if (Shown(stage_)) return View::Stage;
  if (Shown(home_)) return View::Home;
  if (Shown(loading_.get())) return View::Loading;
  return View::Nothing;
}

std::optional<glm::vec2> Screens::MessageOk() const { return TapPoint(messageOk_.get()); }

// One View stands for two popups, so this picks between them in the order Look tests them. If
// neither is shown, TapPoint's own visibility test decides about the rate button.
std::optional<glm::vec2> Screens::QuestionCancel() const {
  if (Shown(confirm_)) return TapPoint(confirmCancel_.get());
  return TapPoint(rateCancel_.get());
}

std::optional<glm::vec2> Screens::StartVideo() const {
  return startPopup_ ? TapPoint(startPopup_->btnPlayVideo.get()) : std::nullopt;
}

std::optional<glm::vec2> Screens::StartPlay() const { return TapPoint(startOk_.get()); }

std::optional<glm::vec2> Screens::EndHome() const { return end_ ? TapPoint(end_->objHome.get()) : std::nullopt; }

bool Screens::EndShown() const { return Shown(end_); }

bool Screens::EndShowsWin() const {
  if (!end_ || !end_->winLoseSwitcher) return false;
  for (const auto& o : end_->winLoseSwitcher->listObject) {
    // An object with the winning name counts only while it is switched on; its presence in the
    // list says nothing about the result.
    if (o && o->activeSelf() && o->name() == EndGameScreen::WinName) return true;
  }
  return false;
}

std::optional<glm::vec2> Screens::HomePlay() const { return home_ ? TapPoint(home_->playButton.get()) : std::nullopt; }

std::optional<glm::vec2> Screens::NextStage() const {
  StageScreen* stage = stage_.get();
  if (!stage || !stage->listIcon) return std::nullopt;
  for (const auto& element : stage->listIcon->Elements()) {
    auto* icon = dynamic_cast<StageIcon*>(element.get());
    if (!icon || !icon->sceneObject().activeInHierarchy()) continue;
    const StageIconData* data = icon->IconData();
    // The first visible icon marked as next settles the search, even if the result is that it
    // cannot be tapped.
    if (!data || !data->IsNext) continue;
    const auto* rect = icon->sceneObject().GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    engine::Rect r = rect->WorldBounds();
    // Only the part inside the scrolling page can be touched.
    if (stage->scrollRect) {
      if (const auto* view = stage->scrollRect->sceneObject().GetComponent<engine::RectTransform>()) {
        const engine::Rect v = view->WorldBounds();
        // The overlap runs from the larger of the two starts to the smaller of the two ends. An
        // icon from x 100 to 180 in a page from 150 to 550 leaves 150 to 180, so the tap lands at
        // x 165. An icon from 0 to 80 gives a width of 80 - 150 = -70, which Centre refuses.
        const float x0 = std::max(r.x, v.x), y0 = std::max(r.y, v.y);
        const float x1 = std::min(r.x + r.width, v.x + v.width), y1 = std::min(r.y + r.height, v.y + v.height);
        r = {x0, y0, x1 - x0, y1 - y0};
      }
    }
    return Centre(r);
  }
  return std::nullopt;
}

}  // namespace bot

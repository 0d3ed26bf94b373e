/*
 * Registers builder functions under template paths; each one fills the root object it is given.
 * Both popups go through BuildPanel, which creates the title and message and stores them in the
 * popup, and then add their own buttons along the panel's bottom edge. Button clicks reach the
 * popup through a handle.
 */
#include "content/CommonUiTemplates.h"

#include "content/UiBuilder.h"
#include "engine/core/Handle.h"
#include "engine/core/Scenes.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/elements/CustomButton.h"
#include "ui/popups/MessagePopup.h"
#include "ui/ObjectHolder.h"

namespace content {
namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
// The layout inside depends on this height: the message starts 170 below the top and is 290 high,
// so it ends 220 above the bottom, while the buttons reach from 50 to 200. That leaves a gap of
// 20.
constexpr glm::vec2 kPanelSize{920, 680};
constexpr glm::vec2 kButtonSize{360, 150};

void BuildHolder(engine::SceneObject& root) {
  Stretch(root);
  auto* holder = root.AddComponent<ObjectHolder>();
  // First child, so the held object (added after it) is drawn over it.
  auto* layerObject = engine::SceneObject::Create("BlockingLayer", &root.transform());
  Stretch(*layerObject);
  auto* layer = layerObject->AddComponent<engine::Image>();
  layer->SetColor(ui_colors::kBlocking);
  holder->blockingLayer = layer;
}

// The panel with title and message shared by both popups; returns the panel object.
template <class P>
engine::SceneObject& BuildPanel(engine::SceneObject& root, P* popup) {
  Stretch(root);
  engine::SceneObject& panel =
      AddImage("Panel", root, kCentre, {0, 0}, kPanelSize, ui_colors::kPanel, 40.0f)->sceneObject();
  // Both wrap inside their boxes and shrink to fit: the message box ends above the buttons.
  engine::Text* title = AddText("Title", panel, {0.5f, 1.0f}, {0, -50}, {kPanelSize.x - 80, 100}, "", 72,
                                ui_colors::kTitle);
  title->SetBestFit(true);
  title->SetMinFontSize(36);
  engine::Text* message = AddText("Message", panel, {0.5f, 1.0f}, {0, -170}, {kPanelSize.x - 100, 290}, "", 54,
                                  ui_colors::kBody);
  message->SetBestFit(true);
  message->SetMinFontSize(24);
  popup->txtTitle = title;
  popup->txtMessage = message;
  return panel;
}

void BuildConfirmPopup(engine::SceneObject& root) {
  auto* popup = root.AddComponent<ConfirmPopup>();
  engine::SceneObject& panel = BuildPanel(root, popup);
  // The click closure belongs to the button and may run when the popup is gone, so it keeps a
  // handle and checks it at each click instead of holding a raw pointer.
  engine::Handle<Popup> self(popup);
  // With a width of 360 and centres at -200 and 200, the two buttons leave a gap of 40 between
  // them.
  AddButton("OkButton", panel, {0.5f, 0.0f}, {-200, 50}, kButtonSize, "OK", ui_colors::kOk, [self] {
    if (Popup* p = self.get()) p->OnOk();
  });
  AddButton("CancelButton", panel, {0.5f, 0.0f}, {200, 50}, kButtonSize, "CANCEL", ui_colors::kCancel, [self] {
    if (Popup* p = self.get()) p->OnCancel();
  });
}

void BuildMessagePopup(engine::SceneObject& root) {
  auto* popup = root.AddComponent<MessagePopup>();
  engine::SceneObject& panel = BuildPanel(root, popup);
  engine::Handle<Popup> self(popup);
  AddButton("OkButton", panel, {0.5f, 0.0f}, {0, 50}, kButtonSize, "OK", ui_colors::kOk, [self] {
    if (Popup* p = self.get()) p->OnOk();
  })->isDefault = true;
}

}  // namespace

// The paths are made from each class's SimpleName, so changing that name changes the template path
// as well. Only the popups get the "Popup/" prefix.
void RegisterCommonUiTemplates() {
  engine::Templates::Register(std::string(ObjectHolder::SimpleName()), BuildHolder);
  engine::Templates::Register("Popup/" + std::string(ConfirmPopup::SimpleName()), BuildConfirmPopup);
  engine::Templates::Register("Popup/" + std::string(MessagePopup::SimpleName()), BuildMessagePopup);
}

}  // namespace content

/*
 * Builds the whole UI tree under one canvas and hands its layers to the controller. The common
 * templates are registered before the controller exists, and everything else happens in one
 * construction batch.
 */
#include "content/UiRoot.h"

#include "content/CommonUiTemplates.h"
#include "content/UiBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/SceneObject.h"
#include "ui/UiControl.h"

namespace content {
namespace {

engine::SceneObject* Root(const char* name, engine::SceneObject& canvas) {
  auto* o = engine::SceneObject::Create(name, &canvas.transform());
  Stretch(*o);
  return o;
}

}  // namespace

UiControl* BuildUiRoot() {
  RegisterCommonUiTemplates();
  engine::Engine& e = engine::Engine::Current();
  // The controller's creation hook waits for EndConstruction, so it finds the roots, event system
  // and fade layer already set.
  e.BeginConstruction();
  auto* canvas = engine::SceneObject::Create("UiCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 100;  // over any other canvas
  // Siblings are drawn in creation order, so moving one of these lines moves its layer. The fade
  // layer comes last to cover even the common popups.
  engine::SceneObject* screens = Root("ScreenRoot", *canvas);
  engine::SceneObject* objects = Root("UiObjectRoot", *canvas);
  engine::SceneObject* popups = Root("PopupRoot", *canvas);
  engine::SceneObject* commonPopups = Root("CommonPopupRoot", *canvas);
  engine::SceneObject* fadeObject = Root("FadeLayer", *canvas);
  auto* fade = fadeObject->AddComponent<engine::Image>();
  // Starts fully opaque, so the layers below are hidden until its colour changes.
  fade->SetColor({0, 0, 0, 1});
  auto* control = canvas->AddComponent<UiControl>();
  control->eventSystem = &engine::EventSystem::Get();
  control->screenRoot = screens;
  control->uiObjectRoot = objects;
  control->popupRoot = popups;
  control->commonPopupRoot = commonPopups;
  control->fadeLayer = fade;
  e.EndConstruction();
  return control;
}

}  // namespace content

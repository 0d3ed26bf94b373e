/*
 * Switches the blocking layer and the holder together; without a layer the holder still switches.
 */
#include "ui/ObjectHolder.h"

void ObjectHolder::Show(bool showBlockingLayer) {
  if (auto* layer = blockingLayer.get()) layer->SetEnabled(showBlockingLayer);
  sceneObject().SetActive(true);
}

void ObjectHolder::Hide() {
  if (auto* layer = blockingLayer.get()) layer->SetEnabled(false);
  sceneObject().SetActive(false);
}

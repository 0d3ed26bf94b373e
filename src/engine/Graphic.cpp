/*
 * Gives a graphic its RectTransform, looking it up again whenever the cached handle is empty and
 * adding one on creation if there is none.
 */
#include "engine/Graphic.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  if (RectTransform* cached = rect_.get()) return cached;
  RectTransform* found = GetComponent<RectTransform>();
  rect_ = found;
  return found;
}

void Graphic::OnCreated() {
  if (!rectTransform()) sceneObject().AddComponent<RectTransform>();
}

}  // namespace engine

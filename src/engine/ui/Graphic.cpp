/*
 * Gives a graphic its RectTransform, looked up once and then kept in a handle.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  if (RectTransform* cached = rect_.get()) return cached;
  RectTransform* found = GetComponent<RectTransform>();
  // A null result is not final: the next call searches again.
  rect_ = found;
  return found;
}

void Graphic::OnCreated() {
  if (!rectTransform()) sceneObject().AddComponent<RectTransform>();
}

}  // namespace engine

#include "engine/Graphic.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::OnCreated() {
  if (!rectTransform()) sceneObject().AddComponent<RectTransform>();
}

}  // namespace engine

/*
 * Helpers that build UI objects in code: AddRect creates the child and its rectangle, and AddImage
 * and AddText put a graphic on top of it.
 */
#include "engine/ui/RectBuilders.h"

#include <utility>

namespace engine {

// Reuses a RectTransform the object already has, so it can be called again to change the offsets.
RectTransform* Stretch(SceneObject& o, glm::vec2 offsetMin, glm::vec2 offsetMax) {
  auto* rt = o.GetComponent<RectTransform>();
  if (!rt) rt = o.AddComponent<RectTransform>();
  rt->SetStretch({0, 0}, {1, 1}, offsetMin, offsetMax);
  return rt;
}

// Anchor and pivot are the same point, so position is the gap between matching corners: anchor {1,
// 1} with position {-10, -10} sits 10 in from the parent's upper-right corner.
RectTransform* AddRect(std::string name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  auto* o = SceneObject::Create(std::move(name), &parent.transform());
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchorMin(anchor);
  rt->SetAnchorMax(anchor);
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

Image* AddImage(std::string name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                const glm::vec4& color, float cornerRadius) {
  SceneObject& o = AddRect(std::move(name), parent, anchor, position, size)->sceneObject();
  auto* image = o.AddComponent<Image>();
  image->SetColor(color);
  image->SetCornerRadius(cornerRadius);
  return image;
}

Text* AddText(std::string name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
              std::string text, float fontSize, const glm::vec4& color, TextAnchor alignment) {
  SceneObject& o = AddRect(std::move(name), parent, anchor, position, size)->sceneObject();
  auto* label = o.AddComponent<Text>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  // Graphics take pointer events by default; turned off, a label lets a press reach the graphic
  // beneath it.
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace engine

/*
 * Builds UI objects in layers: AddButton uses AddImage and AddText, and both of those use AddRect,
 * so the placement rules for anchored elements live in AddRect alone. Stretch is the separate
 * route for rectangles that follow their parent's size.
 */
#include "content/UiBuilder.h"

#include "ui/elements/CustomButton.h"

namespace content {

engine::RectTransform* Stretch(engine::SceneObject& o, glm::vec2 offsetMin, glm::vec2 offsetMax) {
  auto* rt = o.GetComponent<engine::RectTransform>();
  // Reuses a rectangle the object already has, so Stretch also works on a template root that comes
  // with one.
  if (!rt) rt = o.AddComponent<engine::RectTransform>();
  rt->SetStretch({0, 0}, {1, 1}, offsetMin, offsetMax);
  return rt;
}

engine::RectTransform* AddRect(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size) {
  auto* o = engine::SceneObject::Create(name, &parent.transform());
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->SetAnchorMin(anchor);
  rt->SetAnchorMax(anchor);
  // With the pivot equal to the anchor, position is measured between matching points. Anchor {0.5,
  // 0} and position {-200, 50} put the bottom centre 200 left of the parent's middle and 50 above
  // its bottom edge.
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

engine::Image* AddImage(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size, const glm::vec4& color, float cornerRadius) {
  engine::SceneObject& o = AddRect(name, parent, anchor, position, size)->sceneObject();
  auto* image = o.AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetCornerRadius(cornerRadius);
  return image;
}

engine::Text* AddText(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size, const std::string& text, float fontSize, const glm::vec4& color,
                      engine::TextAnchor alignment) {
  engine::SceneObject& o = AddRect(name, parent, anchor, position, size)->sceneObject();
  auto* label = o.AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  // A label lies over its button's face and would otherwise catch the touch meant for the button.
  label->SetRaycastTarget(false);
  return label;
}

CustomButton* AddButton(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size, const std::string& label, const glm::vec4& color,
                        std::function<void()> onClick) {
  // Corner radius and font size follow the height: a button 150 high gets a radius of 37.5 and a
  // font size of 63.
  engine::Image* face = AddImage(name, parent, anchor, position, size, color, size.y * 0.25f);
  engine::SceneObject& o = face->sceneObject();
  auto* text = AddText("Label", o, {0.5f, 0.5f}, {0, 0}, size, label, size.y * 0.42f, ui_colors::kTitle);
  text->SetWrap(false);
  auto* button = o.AddComponent<CustomButton>();
  button->onClick.AddListener(std::move(onClick));
  return button;
}

}  // namespace content

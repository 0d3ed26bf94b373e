/*
 * Builds a button as a face image with a label child and a CustomButton on the face itself.
 */
#include "content/UiBuilder.h"

#include "ui/elements/CustomButton.h"

namespace content {

CustomButton* AddButton(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size, const std::string& label, const glm::vec4& color,
                        std::function<void()> onClick) {
  // Sizes follow the height: a button 100 high passes 25 here and 42 for its label.
  engine::Image* face = AddImage(name, parent, anchor, position, size, color, size.y * 0.25f);
  engine::SceneObject& o = face->sceneObject();
  auto* text = AddText("Label", o, {0.5f, 0.5f}, {0, 0}, size, label, size.y * 0.42f, ui_colors::kTitle);
  text->SetWrap(false);
  auto* button = o.AddComponent<CustomButton>();
  button->onClick.AddListener(std::move(onClick));
  return button;
}

}  // namespace content

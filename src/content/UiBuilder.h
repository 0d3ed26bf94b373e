// Shortcuts for building UI templates in code: rectangles, panels, labels and buttons.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class CustomButton;

namespace content {

// Colours of the UI, shared so every screen and popup looks of one piece.
namespace ui_colors {
constexpr glm::vec4 kBlocking{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kPanel{0.118f, 0.165f, 0.22f, 1.0f};
constexpr glm::vec4 kTitle{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBody{0.85f, 0.87f, 0.91f, 1.0f};
constexpr glm::vec4 kOk{0.23f, 0.70f, 0.45f, 1.0f};
constexpr glm::vec4 kCancel{0.36f, 0.42f, 0.48f, 1.0f};
}  // namespace ui_colors

// Gives `o` a rectangle stretched over its parent with these corner offsets.
engine::RectTransform* Stretch(engine::SceneObject& o, glm::vec2 offsetMin = {0, 0}, glm::vec2 offsetMax = {0, 0});
// A child rectangle anchored at one point of its parent (`anchor`, also its pivot) at
// `position` from that point, of `size` reference pixels.
engine::RectTransform* AddRect(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size);
// A filled image on a new child; cornerRadius rounds it.
engine::Image* AddImage(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size, const glm::vec4& color, float cornerRadius = 0.0f);
// A label on a new child; it does not take touches.
engine::Text* AddText(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size, const std::string& text, float fontSize, const glm::vec4& color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A rounded button with a centred label that shrinks while pressed and runs onClick.
CustomButton* AddButton(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size, const std::string& label, const glm::vec4& color,
                        std::function<void()> onClick);

}  // namespace content

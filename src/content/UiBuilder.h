// Shortcuts for building the game's UI templates in code: its colours and its buttons, over the
// engine's rectangles, panels and labels.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectBuilders.h"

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

// The rectangles, images and labels are the engine's (see engine/ui/RectBuilders.h).
using engine::AddImage;
using engine::AddRect;
using engine::AddText;
using engine::Stretch;

// A rounded button with a centred label that shrinks while pressed and runs onClick.
CustomButton* AddButton(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                        glm::vec2 size, const std::string& label, const glm::vec4& color,
                        std::function<void()> onClick);

}  // namespace content

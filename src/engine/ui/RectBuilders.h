// Building UI in code: child rectangles anchored at one point of their parent, with an image or
// a label on them, and stretching a rectangle over its parent.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Gives `o` a rectangle (its own, or a new one) stretched over its parent with these corner offsets.
RectTransform* Stretch(SceneObject& o, glm::vec2 offsetMin = {0, 0}, glm::vec2 offsetMax = {0, 0});
// A new child of `parent` with a rectangle anchored at one point of the parent (`anchor`, also
// its pivot), `position` from that point, of `size` reference pixels.
RectTransform* AddRect(std::string name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// A filled image on a new child rectangle; cornerRadius rounds it.
Image* AddImage(std::string name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                const glm::vec4& color, float cornerRadius = 0.0f);
// A label on a new child rectangle; it does not take touches.
Text* AddText(std::string name, SceneObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
              std::string text, float fontSize, const glm::vec4& color,
              TextAnchor alignment = TextAnchor::MiddleCenter);

}  // namespace engine

// The look shared by the menu screens: palette, sizes and the few shapes they are drawn from.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CustomButton;

namespace content::menu {

// Reference pixels (1080 × 1920 canvas).
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr float kTitleSize = 150.0f;
constexpr float kHeadingSize = 84.0f;
constexpr float kButtonTextSize = 68.0f;
constexpr float kBodySize = 46.0f;

namespace colors {
constexpr glm::vec4 kNight{0.06f, 0.08f, 0.20f, 1.0f};       // behind the loading and stage screens
constexpr glm::vec4 kNightBand{0.11f, 0.15f, 0.34f, 1.0f};   // lighter bands over it
constexpr glm::vec4 kSkyVeil{0.04f, 0.06f, 0.16f, 0.45f};    // over the 3D road behind home
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};            // over the finished run
constexpr glm::vec4 kAccent{1.0f, 0.56f, 0.10f, 1.0f};       // the main action, the next stage
constexpr glm::vec4 kAccentDeep{0.80f, 0.33f, 0.02f, 1.0f};  // its rim
constexpr glm::vec4 kDone{0.18f, 0.72f, 0.40f, 1.0f};        // completed stages, winning
constexpr glm::vec4 kDoneDeep{0.09f, 0.48f, 0.25f, 1.0f};
constexpr glm::vec4 kLocked{0.30f, 0.34f, 0.44f, 1.0f};
constexpr glm::vec4 kLockedDeep{0.20f, 0.23f, 0.31f, 1.0f};
constexpr glm::vec4 kLose{0.86f, 0.20f, 0.24f, 1.0f};
constexpr glm::vec4 kLoseDeep{0.55f, 0.08f, 0.12f, 1.0f};
constexpr glm::vec4 kSecondary{0.20f, 0.52f, 0.95f, 1.0f};  // the smaller buttons
constexpr glm::vec4 kSecondaryDeep{0.10f, 0.30f, 0.65f, 1.0f};
constexpr glm::vec4 kPanel{0.12f, 0.16f, 0.30f, 0.96f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kSoftWhite{1.0f, 1.0f, 1.0f, 0.75f};
constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.45f};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.20f, 1.0f};
}  // namespace colors

// A fixed label with a dark shadow a few pixels below it (a sibling drawn first), so it reads
// over the 3D scene. Returns the label; for a label that changes use AddText.
engine::Text* AddShadowText(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size, const std::string& text, float fontSize, const glm::vec4& color);

// A disc of `diameter`.
engine::Image* AddDisc(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                       float diameter, const glm::vec4& color);

// A raised button: a darker rim below a face of `color`, fully rounded (a disc when square),
// a centred label (empty for none), the pressed scale and `onClick`. Returns the button; the
// face is its object's first child named "Face".
CustomButton* AddRoundButton(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size, const std::string& label, float labelSize, const glm::vec4& color,
                             const glm::vec4& rim, std::function<void()> onClick);

// Shapes drawn from rotated bars, centred in `parent`: an arrow head pointing left or right,
// a check mark, a padlock. `size` is the height of the shape.
void AddChevron(engine::SceneObject& parent, bool pointsRight, float size, float thickness, const glm::vec4& color);
void AddCheck(engine::SceneObject& parent, glm::vec2 position, float size, float thickness, const glm::vec4& color);
void AddLock(engine::SceneObject& parent, glm::vec2 position, float size, const glm::vec4& color,
             const glm::vec4& background);

}  // namespace content::menu

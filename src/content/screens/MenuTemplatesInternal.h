// The builders behind RegisterMenuUiTemplates, one file per screen.
#pragma once

#include "engine/core/SceneObject.h"

namespace content::menu {

void BuildLoadingScreen(engine::SceneObject& root);
void BuildHomeScreen(engine::SceneObject& root);
void BuildConfirmRatePopup(engine::SceneObject& root);
void BuildStageScreen(engine::SceneObject& root);
void BuildStageIcon(engine::SceneObject& root);
void BuildEndGameScreen(engine::SceneObject& root);

// `color` fading out in 32 steps from the top edge of `parent` over `height`: one quad over a
// small texture of the steps, its alpha scaling theirs.
void AddTopGlow(engine::SceneObject& parent, float height, const glm::vec4& color);

}  // namespace content::menu

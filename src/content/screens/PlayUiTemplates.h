// The UI around a run: the play screen and the start popup, built for the 1080 × 1920 canvas.
#pragma once

namespace content {

// Registers "Screen/PlayScreen" and "Popup/StartGamePopup". Idempotent.
void RegisterPlayUiTemplates();

}  // namespace content

// The UI templates the UI controller itself needs: the holder and the two common popups.
#pragma once

namespace content {

// Registers "ObjectHolder", "Popup/ConfirmPopup" and "Popup/MessagePopup". Idempotent.
void RegisterCommonUiTemplates();

}  // namespace content

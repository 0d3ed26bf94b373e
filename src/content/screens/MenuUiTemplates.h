// The templates of the menu screens and their popup: loading, home, stage selection, end of
// game, the rate question, and the stage icon the stage grid is made of.
#pragma once

namespace content {

// Registers "Screen/LoadingScreen", "Screen/HomeScreen", "Screen/StageScreen",
// "Screen/EndGameScreen", "Popup/ConfirmRatePopup" and "Element/StageIcon". Idempotent.
void RegisterMenuUiTemplates();

// Settings of the stage screen: the packaged groups hold 30 stages each.
constexpr int kIconPerStage = 30;
constexpr int kIconPerRow = 5;

}  // namespace content

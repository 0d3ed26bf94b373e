/*
 * Turns a StageIconData into a number and one of three looks, and passes clicks with the icon
 * itself to the action set on it.
 */
#include "game/screens/StageIcon.h"

void StageIcon::OnClick() {
  if (onClickAction_) onClickAction_(this);
}

const StageIconData* StageIcon::IconData() { return std::any_cast<StageIconData>(&GetData()); }

void StageIcon::OnSetData(const std::any& data) {
  const auto* icon = std::any_cast<StageIconData>(&data);
  if (!icon) return;
  if (txtNumber) txtNumber->SetText(icon->Id);
  if (!switcher) return;
  switcher->Switch(icon->Completed ? CompletedName : icon->IsNext ? NextName : LockName);
}

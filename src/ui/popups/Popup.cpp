#include "ui/popups/Popup.h"

void Popup::OnOk() {
  // A copy: the action usually hides this popup and may open it again with new actions.
  if (Action action = onClickOk_) action();
}

void Popup::OnCancel() {
  if (Action action = onClickCancel_) action();
}

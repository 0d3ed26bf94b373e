/*
 * Shows parameter 0 as the title and parameter 1 as the message.
 */
#include "ui/ConfirmPopup.h"

#include "ui/PopupText.h"

void ConfirmPopup::OnShow(const Parameters& param) {
  ui_detail::ShowText(txtTitle, param, 0, "ConfirmPopup");
  ui_detail::ShowText(txtMessage, param, 1, "ConfirmPopup");
}

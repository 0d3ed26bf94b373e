/*
 * Fills the title from parameter 0 and the message from parameter 1; the name only labels logged
 * errors.
 */
#include "ui/popups/ConfirmPopup.h"

#include "ui/popups/PopupText.h"

void ConfirmPopup::OnShow(const Parameters& param) {
  ui_detail::ShowText(txtTitle, param, 0, "ConfirmPopup");
  ui_detail::ShowText(txtMessage, param, 1, "ConfirmPopup");
}

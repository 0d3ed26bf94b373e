/*
 * Fills the title from parameter 0 and the message from parameter 1; the name only labels logged
 * errors.
 */
#include "ui/popups/MessagePopup.h"

#include "ui/popups/PopupText.h"

void MessagePopup::OnShow(const Parameters& param) {
  ui_detail::ShowText(txtTitle, param, 0, "MessagePopup");
  ui_detail::ShowText(txtMessage, param, 1, "MessagePopup");
}

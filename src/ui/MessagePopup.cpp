/*
 * Writes parameters 0 and 1 into title and message, skipping a text whose handle is empty.
 */
#include "ui/MessagePopup.h"

#include "ui/PopupText.h"

void MessagePopup::OnShow(const Parameters& param) {
  if (auto* t = txtTitle.get()) t->SetText(ui_detail::TextParameter(param, 0, "MessagePopup"));
  if (auto* t = txtMessage.get()) t->SetText(ui_detail::TextParameter(param, 1, "MessagePopup"));
}

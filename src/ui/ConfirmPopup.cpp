#include "ui/ConfirmPopup.h"

#include "ui/PopupText.h"

void ConfirmPopup::OnShow(const Parameters& param) {
  if (auto* t = txtTitle.get()) t->SetText(ui_detail::TextParameter(param, 0, "ConfirmPopup"));
  if (auto* t = txtMessage.get()) t->SetText(ui_detail::TextParameter(param, 1, "ConfirmPopup"));
}

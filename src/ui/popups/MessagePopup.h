// The common message popup: a title, a message and OK.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "ui/popups/Popup.h"
#include "ui/UiClass.h"

class MessagePopup : public Popup {
 public:
  UI_CLASS_NAME(MessagePopup)

  engine::Handle<engine::Text> txtTitle;
  engine::Handle<engine::Text> txtMessage;

  // param[0] is the title, param[1] the message.
  void OnShow(const Parameters& param) override;
};

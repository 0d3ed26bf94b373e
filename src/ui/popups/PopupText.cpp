/*
 * Turns one show parameter of a common popup into label text, logging an error and using an empty
 * string when it is not text.
 */
#include "ui/popups/PopupText.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "ui/ShowParameters.h"

namespace ui_detail {

std::string TextParameter(const UiObject::Parameters& param, size_t index, const char* popup) {
  if (std::optional<std::string> text = ShowParameters::Text(param, index)) return *std::move(text);
  engine::Log::Error(std::string(popup) + " expects a title and a message as texts; parameter " +
                     std::to_string(index) + " is not one");
  return "";
}

void ShowText(const engine::Handle<engine::Text>& label, const UiObject::Parameters& param, size_t index,
              const char* popup) {
  engine::Text* t = label.get();
  // Without a label the parameter is never read, so a wrong one is not logged either.
  if (!t) return;
  t->SetWrap(true);
  t->SetBestFit(true);
  t->SetText(TextParameter(param, index, popup));
}

}  // namespace ui_detail

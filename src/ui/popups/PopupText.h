// Reads the title and message that the UI controller passes to the two common popups.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "ui/UiObject.h"

namespace ui_detail {

// param[index] as text: a std::string or a C string; anything else (or nothing) is logged and
// read as empty.
std::string TextParameter(const UiObject::Parameters& param, size_t index, const char* popup);

// Shows param[index] on the label (if it is there), wrapped inside its box and shrunk to fit
// when it would overflow: a long message must not run into the buttons under it.
void ShowText(const engine::Handle<engine::Text>& label, const UiObject::Parameters& param, size_t index,
              const char* popup);

}  // namespace ui_detail

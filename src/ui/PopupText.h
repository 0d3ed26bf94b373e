// Reads the title and message that the UI controller passes to the two common popups.
#pragma once

#include <string>

#include "ui/UiObject.h"

namespace ui_detail {

// param[index] as text: a std::string or a C string; anything else (or nothing) is logged and
// read as empty.
std::string TextParameter(const UiObject::Parameters& param, size_t index, const char* popup);

}  // namespace ui_detail

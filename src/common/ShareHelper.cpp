/*
 * Puts the text on the clipboard, then logs the same text.
 */
#include "common/ShareHelper.h"

#include "engine/platform/Clipboard.h"
#include "engine/core/Log.h"

void ShareHelper::ShareText(const std::string& text) {
  engine::Clipboard::SetText(text);
  engine::Log::Info("Share by: " + text);
}

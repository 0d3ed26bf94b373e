#include "common/ShareHelper.h"

#include "engine/Clipboard.h"
#include "engine/Log.h"

void ShareHelper::ShareText(const std::string& text) {
  engine::Clipboard::SetText(text);
  engine::Log::Info("Share by: " + text);
}

// Shares a plain text with other apps; on this platform that means the clipboard.
#pragma once

#include <string>

// There is no share sheet on the desktop: the text is put on the clipboard exactly as given and
// an info line titled "Share by" is logged. Nothing is reported back. Main thread only.
class ShareHelper {
 public:
  static void ShareText(const std::string& text);
};

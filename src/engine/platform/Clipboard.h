// The clipboard: the system's while a window is open, else one kept by this process.
#pragma once

#include <string>

namespace engine {

// The process keeps its own copy too, so headless runs and tests read back what was set.
// Main thread only.
class Clipboard {
 public:
  static void SetText(const std::string& text);
  static std::string GetText();
};

}  // namespace engine

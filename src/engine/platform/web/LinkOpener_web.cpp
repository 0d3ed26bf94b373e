// The browser's link opener: a new tab, without a hold on this page (noopener).
#include "engine/platform/LinkOpener.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A new tab opened without a hold on this page: with noopener the browser tells nothing back,
// not even a blocked pop-up.
// clang-format off
EM_JS(void, engine_open_tab, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});
// clang-format on

std::string g_opener;

}  // namespace

bool LinkOpener::Open(const std::string& url) {
  if (url.empty()) {
    Log::Info("Link not opened: no address is configured for this build");
    return false;
  }
  engine_open_tab(url.c_str());
  Log::Info("Opening " + url + " in a new tab");
  return true;
}

// A program has no meaning in a page; kept so the same calls compile.
void LinkOpener::SetOpenerProgram(std::string program) { g_opener = std::move(program); }

const std::string& LinkOpener::OpenerProgram() { return g_opener; }

}  // namespace engine

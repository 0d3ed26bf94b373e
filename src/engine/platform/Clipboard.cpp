/*
 * Writes go to the process's copy first, then to SDL's clipboard if video is up; reads prefer
 * SDL's and fall back to the copy.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string& Kept() {
  static std::string text;
  return text;
}

bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

void Clipboard::SetText(const std::string& text) {
  Kept() = text;
  if (SystemClipboard() && SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning(std::string("Clipboard: the system clipboard refused the text: ") + SDL_GetError());
  }
}

std::string Clipboard::GetText() {
  if (SystemClipboard() && SDL_HasClipboardText()) {
    if (char* text = SDL_GetClipboardText()) {
      // SDL hands over this buffer, so it is copied before being freed.
      std::string copy(text);
      SDL_free(text);
      return copy;
    }
  }
  return Kept();
}

}  // namespace engine

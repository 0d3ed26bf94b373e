/*
 * Passes window size and full-screen mode through to the renderer, asking it each time and storing
 * nothing here.
 */
#include "engine/Screen.h"

#include "engine/Renderer.h"

namespace engine {

int Screen::width() { return Renderer::Get().screenSize().x; }
int Screen::height() { return Renderer::Get().screenSize().y; }
bool Screen::fullScreen() { return Renderer::Get().fullScreen(); }
void Screen::SetFullScreen(bool fullScreen) { Renderer::Get().SetFullScreen(fullScreen); }

}  // namespace engine

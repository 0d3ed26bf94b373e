/*
 * Forwards each call to the current engine's renderer and stores nothing, so the values are those
 * of the moment.
 */
#include "engine/render/Screen.h"

#include "engine/render/Renderer.h"

namespace engine {

int Screen::width() { return Renderer::Get().screenSize().x; }
int Screen::height() { return Renderer::Get().screenSize().y; }
bool Screen::fullScreen() { return Renderer::Get().fullScreen(); }
void Screen::SetFullScreen(bool fullScreen) { Renderer::Get().SetFullScreen(fullScreen); }

}  // namespace engine

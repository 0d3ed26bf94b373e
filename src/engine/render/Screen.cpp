/*
 * Forwards every call to the one Window and keeps no state, so each answer is the window's at that
 * moment.
 */
#include "engine/render/Screen.h"

#include "engine/window/Window.h"

namespace engine {

int Screen::width() { return Window::Get().drawableSize().x; }
int Screen::height() { return Window::Get().drawableSize().y; }
bool Screen::fullScreen() { return Window::Get().fullScreen(); }
void Screen::SetFullScreen(bool fullScreen) { Window::Get().SetFullScreen(fullScreen); }

}  // namespace engine

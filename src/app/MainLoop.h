// The frame loop of the executable: a plain loop on the desktop, the browser's animation
// callback in the page.
#pragma once

#include <functional>

namespace app {

// Calls `step` once a frame until it returns false, then `finish`, whose result is the exit
// status. On the desktop both run inside this call and its result is finish's. In the browser
// the call never returns to its caller (Emscripten leaves main's frame in place, so the objects
// that `step` and `finish` refer to live on): the page calls `step` from each animation frame,
// runs the background work between frames, and calls `finish` after the last frame.
int RunMainLoop(const std::function<bool()>& step, const std::function<int()>& finish);

}  // namespace app

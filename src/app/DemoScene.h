// A stand-in scene for the window until the game's own scenes exist.
#pragma once

namespace app {

// Registers the scene "Demo": a few turning boxes on a bending road under a sky.
void RegisterDemoScene();

}  // namespace app

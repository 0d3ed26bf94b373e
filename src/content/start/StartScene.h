// The start scene, where the game begins, and the registration of everything the game loads.
#pragma once

namespace content {

// Registers the scene "Start": the UI controller with its roots and fade layer, the audio
// manager with its mixer, the ad manager with its simulated units, the application controller (which brings the game up
// before its first frame) and the home reference object. Also registers the menu templates the controller instantiates.
// Idempotent.
void RegisterStartScene();

// Every template and scene of the game ("Start" and "Play"); load "Start" after it.
void RegisterGame();

}  // namespace content

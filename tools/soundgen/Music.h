// The game's music: a track of about a minute in sections (intro, verse, chorus, bridge, chorus,
// outro), stereo at kRate, whose end flows into its start.
#pragma once

#include <vector>

namespace soundgen {

// Interleaved left/right. Every note, echo and tail that runs past the end is wrapped to the
// start, so the track repeats without a seam.
std::vector<double> MusicLoop();

}  // namespace soundgen

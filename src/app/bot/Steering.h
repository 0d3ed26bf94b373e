// When to steer: full steering toward the target, then let go in time to coast to a stop on it.
#pragma once

namespace bot {

// -1 steer left, +1 steer right, 0 let the car coast (its sideways speed eases to 0 at
// `accel`). `sideways` is the car's sideways speed now; `lag` is how long a command keeps
// acting before the next one (the decision interval and the drag's own lag).
int SteerCommand(float x, float sideways, float target, float accel, float lag);

}  // namespace bot

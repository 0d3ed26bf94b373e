// Whether anything on screen moves, frame by frame: what lets the frame pacer slow a still menu.
#pragma once

#include <cstdint>

namespace app {

// What one frame showed of motion.
struct FrameSignals {
  bool playing = false;   // a run is on or winding down: always at full rate
  bool tweening = false;  // some tween is running
  bool input = false;     // input was taken in this frame, or is held
  uint64_t picture = 0;   // the renderer's digest of what it drew (Renderer::pictureDigest)
};

// A frame is still when neither it nor the kQuietFrames before it had a run, a tween or input,
// and all of them drew the same picture. Motion of any kind ends stillness at once; only a calm
// that lasts makes frames still again, so something that moves in small steps with pauses
// between them keeps the full rate. What the picture digest does not see (meshes moving before
// a camera that stays put) is left to the rest: outside a run, the game moves none.
class MotionWatch {
 public:
  static constexpr int kQuietFrames = 15;

  // Takes in one frame, in order; true when it is still.
  bool Still(const FrameSignals& frame);

  // The current engine's frame as it ended: the game's run, the tweens, the input and the
  // picture. The renderer must watch its picture (Renderer::WatchPicture) for it to count.
  static FrameSignals Read();

 private:
  int quiet_ = -1;  // frames in a row without motion before this one; -1 before the first
  uint64_t picture_ = 0;
};

}  // namespace app

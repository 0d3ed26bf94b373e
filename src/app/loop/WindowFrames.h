// The frames of a window: when each starts, the real time it steps, and whether its picture is
// drawn at all.
#pragma once

#include <functional>

#include "app/loop/MotionWatch.h"
#include "engine/window/FramePacer.h"

namespace engine {
class Renderer;
class Window;
}  // namespace engine

namespace app {

// Around each engine frame of a window loop: BeginFrame waits until the frame is due and says
// how much real time it steps; EndFrame tells the pacer what the frame showed. Frames come on
// the display's refresh while anything moves (FramePacer). Once a frame is still (MotionWatch),
// the renderer holds unchanged pictures: the frames after it draw and present nothing while
// their picture stays the same, and come kIdleHz times a second, each waiting for the window's
// events, so input, a new size, an exposure or a quit are taken in at once. Any change (a new
// picture, input, a tween, a run, the window losing its picture) draws again at full rate.
// Main thread.
class WindowFrames {
 public:
  // How it keeps time; each empty one is the real thing. Tests give exact ones.
  struct Waits {
    engine::FramePacer::Clock clock;            // seconds on a steady clock
    std::function<void(double)> sleep;          // sleeps that long
    std::function<void(double)> waitForEvents;  // that long at most, less if an event comes
  };

  // Watches the renderer's picture from now on.
  WindowFrames(engine::Renderer& renderer, engine::Window& window, Waits waits = {});

  // Waits until the next frame is due; the seconds since the last frame began (the first steps
  // kFirstFrame).
  float BeginFrame();
  // After the engine ran the frame.
  void EndFrame();

  static constexpr float kFirstFrame = 1.0f / 60.0f;

  const engine::FramePacer& pacer() const { return pacer_; }
  // The frame just ended was still.
  bool still() const { return still_; }

 private:
  engine::Renderer& renderer_;
  engine::Window& window_;
  Waits waits_;
  engine::FramePacer pacer_;
  MotionWatch motion_;
  bool started_ = false;
  double lastStart_ = 0.0;
  bool still_ = false;
};

}  // namespace app

// When the next frame of a window may start: on the display's refresh, at most 30 times a second
// while nothing on screen moves, and kIdleHz times a second while a frame shows nothing new.
#pragma once

#include <functional>

namespace engine {

// Told of every presented frame, it says how long to wait before the next one starts. It waits
// nowhere itself, so any loop can use it: the desktop's sleeps for waitTime(), a loop driven by
// the display's own callback skips the calls that come before nextFrameAt().
//
// Where the driver swaps on the display's refresh (vsync took), the swap itself keeps the rate
// and a moving frame never waits. That is checked, not believed: in every run of kProbeFrames
// present-to-present intervals, if most come more than kTooFast times faster than the refresh,
// the swap does not wait (some drivers accept the setting and ignore it, a hidden window may
// skip it) and from then on frames are paced here. Paced frames start on a grid of deadlines one
// period apart, so the rate holds however the waits fall; a frame that ends after its
// successor's deadline lets the next start at once and the grid starts again from there, so
// frames never burst to make up for lost ones. A still frame (nothing on screen moves) is
// followed at kStillHz at most. A frame that presented nothing (its picture had not changed, so
// the window kept the last one) has no swap to keep the rate: a moving one is followed one
// refresh later, a still one kIdleHz times a second, as such frames only keep the game's clocks
// and background work going; the loop ends a still frame's wait at the first event
// (waitEndsOnEvent), so input is still taken in at once. An unknown refresh rate counts as
// kDefaultRefreshHz. Main thread.
class FramePacer {
 public:
  // Seconds on a steady clock.
  using Clock = std::function<double()>;

  static constexpr double kDefaultRefreshHz = 60.0;
  static constexpr double kStillHz = 30.0;
  static constexpr double kIdleHz = 10.0;
  static constexpr int kProbeFrames = 30;
  static constexpr double kTooFast = 1.5;

  // `vsyncTook`: the drawing side asked for swaps on the refresh and the driver said yes.
  // `refreshHz` as SetRefreshRate takes it. `clock` defaults to the steady clock.
  FramePacer(bool vsyncTook, double refreshHz, Clock clock = {});

  // The display's refresh rate; 0, negative or not a number: unknown.
  void SetRefreshRate(double hz);
  double refreshRate() const { return refreshHz_; }

  // Right after a frame was presented; `still`: nothing on screen moved in it.
  void Presented(bool still);
  // Right after a frame that presented nothing; `still` as for Presented. The next present
  // starts the grid afresh and is not measured against the last one.
  void Skipped(bool still);
  // When the next frame is due, on the clock; the clock's time of the last present while the
  // swap keeps the rate.
  double nextFrameAt() const { return due_; }
  // Seconds from now until the next frame is due; 0 when it is.
  double waitTime() const;
  // The swap is trusted to keep the rate: it took and has not been caught coming too fast.
  bool swapKeepsRate() const { return swapKeepsRate_; }
  // The wait for the next frame may end at the first event: after a still frame or one that
  // presented nothing, whose successor would show only what the event brings. A moving frame's
  // wait keeps the rate.
  bool waitEndsOnEvent() const { return waitEndsOnEvent_; }

 private:
  void Probe(double interval);

  Clock clock_;
  double refreshHz_ = kDefaultRefreshHz;
  bool swapKeepsRate_;
  bool presented_ = false;  // the last frame presented
  bool waitEndsOnEvent_ = false;
  double lastPresent_ = 0.0;
  double due_ = 0.0;
  int probed_ = 0;  // intervals in the current probe run
  int tooFast_ = 0;
};

}  // namespace engine

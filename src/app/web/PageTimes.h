// The page's own measurements, read by the browser tests: when the first frame was drawn and
// the home screen first took a tap, how long frames and the work between them take, and the
// state of the game (its menus, its clock, whether it is paused).
#pragma once

namespace app {

class PageTimes {
 public:
  // Times in milliseconds of the page's clock (performance.now()).
  // Also notes the end of the first frame after which the home screen takes a tap: its play
  // button is up and no fade covers it.
  static void RecordFrame(double start, double end);
  static void RecordBetweenFrames(double milliseconds);
  static void MarkEnded(int status);
};

}  // namespace app

// The page's own measurements, read by the browser tests: when the first frame was drawn, how
// long frames and the work between them take, and the state of the game's menus.
#pragma once

namespace app {

class PageTimes {
 public:
  // Times in milliseconds of the page's clock (performance.now()).
  static void RecordFrame(double start, double end);
  static void RecordBetweenFrames(double milliseconds);
  static void MarkEnded(int status);
};

}  // namespace app

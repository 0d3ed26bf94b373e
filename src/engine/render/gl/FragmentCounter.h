// The fragments each frame writes (samples past the depth test), where the GL can count them:
// desktop OpenGL's GL_SAMPLES_PASSED query. OpenGL ES 3.0 (WebGL 2) only tells whether any
// passed, so the browser's twin (web/FragmentCounter_web.cpp) cannot count.
#pragma once

#include <cstdint>

namespace engine::detail {

// Main thread, with its context current. Counting makes the end of each frame wait for its
// picture, so it runs only while asked for.
class FragmentCounter {
 public:
  // Whether this GL can count at all; when not, Start does nothing and nothing is counted.
  static bool Supported();

  FragmentCounter() = default;
  ~FragmentCounter() { Stop(); }
  FragmentCounter(const FragmentCounter&) = delete;
  FragmentCounter& operator=(const FragmentCounter&) = delete;

  void Start();
  void Stop();
  bool counting() const { return query_ != 0; }
  // Around showing a picture: CloseFrame ends the count of the frame drawn, before it is shown;
  // NextFrame, once it is shown, reads that count (there without a further wait) and starts the
  // next frame's. 0 while not counting.
  void CloseFrame();
  uint64_t NextFrame();

 private:
  unsigned query_ = 0;  // the query counting, while not 0
};

}  // namespace engine::detail

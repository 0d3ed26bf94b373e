#include "engine/window/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

FramePacer::FramePacer(bool vsyncTook, double refreshHz, Clock clock)
    : clock_(clock ? std::move(clock) : Clock(SteadySeconds)), swapKeepsRate_(vsyncTook) {
  SetRefreshRate(refreshHz);
}

void FramePacer::SetRefreshRate(double hz) { refreshHz_ = hz > 0.0 && std::isfinite(hz) ? hz : kDefaultRefreshHz; }

void FramePacer::Presented(bool still) {
  const double now = clock_();
  const double refresh = 1.0 / refreshHz_;
  if (presented_ && swapKeepsRate_) Probe(now - lastPresent_);
  const double period = still ? std::max(1.0 / kStillHz, refresh) : refresh;
  if (!presented_) due_ = now;  // the grid starts at the first present, and after a skipped frame
  if (swapKeepsRate_) {
    // The next swap lands on a refresh anyway. A still frame's successor starts half a refresh
    // early, so that its swap takes the refresh that ends its period rather than the one after.
    due_ = still ? now + period - refresh / 2 : now;
  } else {
    due_ = std::max(due_ + period, now);
  }
  presented_ = true;
  waitEndsOnEvent_ = still;
  lastPresent_ = now;
}

void FramePacer::Skipped(bool still) {
  due_ = clock_() + (still ? 1.0 / kIdleHz : 1.0 / refreshHz_);
  presented_ = false;
  waitEndsOnEvent_ = still;
}

double FramePacer::waitTime() const { return std::max(0.0, due_ - clock_()); }

void FramePacer::Probe(double interval) {
  if (interval * kTooFast < 1.0 / refreshHz_) ++tooFast_;
  if (++probed_ < kProbeFrames) return;
  if (tooFast_ * 2 > kProbeFrames) swapKeepsRate_ = false;
  probed_ = tooFast_ = 0;
}

}  // namespace engine

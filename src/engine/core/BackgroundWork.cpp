#include "engine/core/BackgroundWork.h"

#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

struct Counter {
  std::mutex mutex;
  std::condition_variable idle;
  int inFlight = 0;
};

thread_local int t_runningHere = 0;

// Never destroyed: worker threads joined during static destruction still count down on it.
Counter& C() {
  static Counter* c = new Counter;
  return *c;
}

}  // namespace

void BackgroundWork::Begin() {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  ++c.inFlight;
}

void BackgroundWork::End() {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  // An unmatched End leaves the count at 0, as a negative count would keep WaitIdle waiting.
  if (c.inFlight > 0 && --c.inFlight == 0) c.idle.notify_all();
}

int BackgroundWork::InFlight() {
  auto& c = C();
  std::lock_guard lock(c.mutex);
  return c.inFlight;
}

bool BackgroundWork::WaitIdle(std::chrono::milliseconds timeout) {
  auto& c = C();
  std::unique_lock lock(c.mutex);
  if (c.inFlight == 0) return true;  // the usual case, every lockstep frame: no clock to read
  return c.idle.wait_for(lock, timeout, [&c] { return c.inFlight == 0; });
}

void BackgroundWork::RunHere(const std::function<void()>& task) {
  struct Depth {
    Depth() { ++t_runningHere; }
    ~Depth() { --t_runningHere; }
  } depth;
  task();
}

bool BackgroundWork::RunningHere() { return t_runningHere > 0; }

}  // namespace engine

/*
 * Turns waiting and clock time into frame steps, then feeds what each frame showed back to the
 * pacer and the renderer. BeginFrame and EndFrame alternate: the stillness found at one frame's
 * end shapes the next wait and drawing.
 */
#include "app/loop/WindowFrames.h"

#include <chrono>
#include <thread>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

namespace app {
namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

WindowFrames::WindowFrames(engine::Renderer& renderer, engine::Window& window, Waits waits)
    : renderer_(renderer),
      window_(window),
      waits_(std::move(waits)),
      pacer_(renderer.vsync(), window.refreshRate(), waits_.clock ? waits_.clock : SteadySeconds) {
  // pacer_ was built before this body ran, so its argument above repeats the fallback; here
  // BeginFrame gets the same clock.
  if (!waits_.clock) waits_.clock = SteadySeconds;
  if (!waits_.sleep) waits_.sleep = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
  if (!waits_.waitForEvents) waits_.waitForEvents = [&window](double s) { window.WaitForEvents(s); };
  renderer_.WatchPicture(true);
}

float WindowFrames::BeginFrame() {
  if (started_) {
    const double wait = pacer_.waitTime();
    if (wait > 0.0) (pacer_.waitEndsOnEvent() ? waits_.waitForEvents : waits_.sleep)(wait);
  }
  // Read after the wait, so the step spans the whole time from one start to the next, waiting
  // included.
  const double now = waits_.clock();
  const float step = started_ ? static_cast<float>(now - lastStart_) : kFirstFrame;
  started_ = true;
  lastStart_ = now;
  return step;
}

void WindowFrames::EndFrame() {
  pacer_.SetRefreshRate(window_.refreshRate());
  still_ = motion_.Still(MotionWatch::Read());
  if (renderer_.presentedLastFrame()) {
    pacer_.Presented(still_);
  } else {
    pacer_.Skipped(still_);
  }
  // From the frame after a still one, a picture that stays the same is not drawn again.
  renderer_.HoldUnchangedPictures(still_);
}

}  // namespace app

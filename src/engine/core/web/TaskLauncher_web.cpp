// The browser's task launcher: the task queues between frames (BetweenFrames), and a wait on
// its future runs it at once if it has not run yet.
#include "engine/core/TaskLauncher.h"

#include <memory>

#include "engine/core/BackgroundWork.h"
#include "engine/core/web/BetweenFrames.h"

namespace engine {

std::future<void> LaunchTask(std::function<void()> task) {
  // Run once, by whichever comes first; the task (and what it holds) goes as it ends.
  auto once = std::make_shared<std::function<void()>>(std::move(task));
  auto run = [once] {
    std::function<void()> t = std::move(*once);
    *once = nullptr;
    if (t) BackgroundWork::RunHere(t);
  };
  web::BetweenFrames::Post(run);
  return std::async(std::launch::deferred, run);
}

}  // namespace engine

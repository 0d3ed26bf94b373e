/*
 * Hands the task to std::async; dropping the returned future blocks until it ends.
 */
#include "engine/core/TaskLauncher.h"

namespace engine {

std::future<void> LaunchTask(std::function<void()> task) { return std::async(std::launch::async, std::move(task)); }

}  // namespace engine

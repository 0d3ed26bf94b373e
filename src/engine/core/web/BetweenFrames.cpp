/*
 * Keeps posted tasks in one static queue, which Run() and RunAll() empty from the front through
 * RunOne() on the calling thread.
 */
#include "engine/core/web/BetweenFrames.h"

#include <deque>
#include <exception>
#include <string>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"

namespace engine::web {
namespace {

std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> queue;
  return queue;
}

void RunOne() {
  // Taken off the queue before it runs, so a task that posts or drains the queue itself cannot
  // meet itself there.
  std::function<void()> task = std::move(Queue().front());
  Queue().pop_front();
  try {
    BackgroundWork::RunHere(task);
  } catch (const std::exception& e) {
    Log::Error(std::string("Background task failed: ") + e.what());
  } catch (...) {
    Log::Error("Background task failed with an unknown error");
  }
}

}  // namespace

void BetweenFrames::Post(std::function<void()> task) {
  if (task) Queue().push_back(std::move(task));
}

bool BetweenFrames::HasPending() { return !Queue().empty(); }

int BetweenFrames::Run(std::chrono::microseconds budget) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  int ran = 0;
  // Time is checked only between tasks: with a 5 ms budget and 4 ms tasks, two run and the call
  // takes 8 ms.
  while (!Queue().empty() && (ran == 0 || Clock::now() - start < budget)) {
    RunOne();
    ++ran;
  }
  return ran;
}

int BetweenFrames::RunAll() {
  int ran = 0;
  while (!Queue().empty()) {
    RunOne();
    ++ran;
  }
  return ran;
}

}  // namespace engine::web

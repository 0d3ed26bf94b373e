// Starts work on the engine's worker pool and hands actions to the main thread.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace DataServiceInternal {

class ThreadHelper {
 public:
  using ErrorHandler = std::function<void(std::exception_ptr)>;

  // Runs `action` once on a pool thread and returns at once. An error it throws goes to
  // `onException` when given, else to the log at error level. An empty action does nothing.
  static void Run(std::function<void()> action, ErrorHandler onException = {});

  // On the main thread: runs `action` before returning. On another thread: queues it for the
  // dispatcher's once-per-frame run, in posting order. Before the dispatcher is set up the action
  // is dropped. An error it throws is logged and goes no further.
  static void RunOnMainThread(std::function<void()> action);

  // The same for the answer to a request made while `dispatcher` was set up: dropped unless it
  // still is when the answer is posted and when it runs, so an answer never reaches an engine
  // that came after the one it was asked on.
  static void RunOnMainThreadFor(uint64_t dispatcher, std::function<void()> action);

  // Main thread, with an engine running. Lasts as long as that engine; setting up twice is harmless.
  static void SetupMainThreadDispatcher();
  static bool IsMainThreadDispatcherSetUp();
  // Main thread: the running engine's dispatcher, set up if need be; 0 when no engine runs.
  // Each engine's dispatcher has its own number.
  static uint64_t CurrentDispatcher();

  // The message of an error caught as an exception_ptr.
  static std::string Describe(const std::exception_ptr& error);
};

}  // namespace DataServiceInternal

// Starts work on the engine's worker pool and hands actions to the main thread.
#pragma once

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

  // Main thread, with an engine running. Lasts as long as that engine; setting up twice is harmless.
  static void SetupMainThreadDispatcher();
  static bool IsMainThreadDispatcherSetUp();

  // The message of an error caught as an exception_ptr.
  static std::string Describe(const std::exception_ptr& error);
};

}  // namespace DataServiceInternal

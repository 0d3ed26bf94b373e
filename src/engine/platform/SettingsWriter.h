// Background writer of the settings file: replaces it atomically, off the main thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace engine::detail {

// Writes run in the order queued; a newer text for the same file replaces one not yet
// written. The thread starts on first use and, at process exit, finishes what is queued. In the
// browser, which has no threads, the writes run between frames instead, and a wait runs them.
class SettingsWriter {
 public:
  static SettingsWriter& Instance();
  ~SettingsWriter();

  // Returns a ticket for WaitFor.
  uint64_t Queue(std::string path, std::string text);
  void WaitFor(uint64_t ticket);
  void WaitForAll();

  // Through a ReplacingFile: a temporary file beside `path`, flushed to disk, then renamed over
  // it; false and `error` set on failure, leaving the old file as it was.
  static bool WriteAtomically(const std::string& path, const std::string& text, std::string& error);

 private:
  SettingsWriter();
  void Run();

  struct Job {
    std::string path;
    std::string text;
    uint64_t ticket;
  };
  // Shared by both ways of running the writes (SettingsWriterQueue.cpp, its web twin): queues
  // the text under `ticket`, or gives it to the job for the same file not yet written; true when
  // a new job was queued. Then the write of one job, logged when it fails.
  bool Enqueue(std::string path, std::string text, uint64_t ticket);
  static void Write(const Job& job);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  std::deque<Job> jobs_;
  uint64_t lastTicket_ = 0;
  uint64_t writtenTicket_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine::detail

// The desktop's way of running the settings writes: a thread of their own, started on first use.
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/SettingsWriter.h"

namespace engine::detail {

// The log is touched first so that it outlives this writer, whose thread may still log.
SettingsWriter::SettingsWriter() { Log::IsMainThread(); }

SettingsWriter::~SettingsWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    wake_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
}

uint64_t SettingsWriter::Queue(std::string path, std::string text) {
  std::unique_lock lock(mutex_);
  const uint64_t ticket = ++lastTicket_;
  if (stop_) {  // the process is ending: write here rather than start a thread
    Write(Job{std::move(path), std::move(text), ticket});
    writtenTicket_ = ticket;
    return ticket;
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  Enqueue(std::move(path), std::move(text), ticket);
  wake_.notify_one();
  return ticket;
}

void SettingsWriter::WaitFor(uint64_t ticket) {
  std::unique_lock lock(mutex_);
  written_.wait(lock, [&] { return writtenTicket_ >= ticket; });
}

void SettingsWriter::WaitForAll() {
  uint64_t ticket;
  {
    std::lock_guard lock(mutex_);
    ticket = lastTicket_;
  }
  WaitFor(ticket);
}

void SettingsWriter::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and everything is written
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Write(job);
    {
      std::lock_guard lock(mutex_);
      writtenTicket_ = job.ticket;
      written_.notify_all();
    }
  }
}

}  // namespace engine::detail

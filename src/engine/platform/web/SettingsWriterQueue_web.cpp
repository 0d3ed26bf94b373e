// The browser's way of running the settings writes: each queued write runs between frames
// (BetweenFrames), as background work, and a wait runs what is queued.
#include "engine/core/Log.h"
#include "engine/core/web/BetweenFrames.h"
#include "engine/platform/SettingsWriter.h"

namespace engine::detail {

SettingsWriter::SettingsWriter() { Log::IsMainThread(); }

SettingsWriter::~SettingsWriter() {
  stop_ = true;
  WaitForAll();
}

uint64_t SettingsWriter::Queue(std::string path, std::string text) {
  const uint64_t ticket = ++lastTicket_;
  if (Enqueue(std::move(path), std::move(text), ticket)) web::BetweenFrames::Post([this] { Run(); });
  return ticket;
}

void SettingsWriter::WaitFor(uint64_t ticket) {
  while (writtenTicket_ < ticket && web::BetweenFrames::HasPending()) web::BetweenFrames::Run({});
}

void SettingsWriter::WaitForAll() { WaitFor(lastTicket_); }

// One queued job; each queued job posted one run.
void SettingsWriter::Run() {
  if (jobs_.empty()) return;
  Job job = std::move(jobs_.front());
  jobs_.pop_front();
  Write(job);
  writtenTicket_ = job.ticket;
}

}  // namespace engine::detail

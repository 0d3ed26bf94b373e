// The browser's settings writer: the writes queue to run between frames (BetweenFrames), as
// background work, and a wait runs what is queued.
#include "engine/platform/SettingsWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/web/BetweenFrames.h"

namespace engine::detail {

SettingsWriter& SettingsWriter::Instance() {
  static SettingsWriter writer;
  return writer;
}

SettingsWriter::SettingsWriter() { Log::IsMainThread(); }

SettingsWriter::~SettingsWriter() {
  stop_ = true;
  WaitForAll();
}

uint64_t SettingsWriter::Queue(std::string path, std::string text) {
  const uint64_t ticket = ++lastTicket_;
  // A newer text for the same file replaces one not yet written.
  if (!jobs_.empty() && jobs_.back().path == path) {
    jobs_.back().text = std::move(text);
    jobs_.back().ticket = ticket;
    return ticket;
  }
  jobs_.push_back(Job{std::move(path), std::move(text), ticket});
  web::BetweenFrames::Post([this] { Run(); });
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
  std::string error;
  if (!WriteAtomically(job.path, job.text, error)) Log::Error("Cannot save the settings: " + error);
  writtenTicket_ = job.ticket;
}

bool SettingsWriter::WriteAtomically(const std::string& path, const std::string& text, std::string& error) {
  std::string temp = path + ".tmp.XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = temp + ": " + std::strerror(errno);
    return false;
  }
  const char* p = text.data();
  size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (!ok) error = temp + ": " + std::strerror(errno);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = temp + ": " + std::strerror(errno);
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = path + ": " + std::strerror(errno);
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace engine::detail

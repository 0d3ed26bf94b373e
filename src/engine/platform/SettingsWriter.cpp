/*
 * Holds the writer's shared instance, its queueing rule and the write of a single job.
 */
#include "engine/platform/SettingsWriter.h"

#include "engine/core/Log.h"
#include "engine/platform/ReplacingFile.h"

namespace engine::detail {

SettingsWriter& SettingsWriter::Instance() {
  static SettingsWriter writer;
  return writer;
}

bool SettingsWriter::Enqueue(std::string path, std::string text, uint64_t ticket) {
  // Only the last job is compared, which keeps the order across files: A, B, then A again makes
  // three jobs, while A, A makes one with the newer text and ticket.
  if (!jobs_.empty() && jobs_.back().path == path) {
    jobs_.back().text = std::move(text);
    jobs_.back().ticket = ticket;
    return false;
  }
  jobs_.push_back(Job{std::move(path), std::move(text), ticket});
  return true;
}

void SettingsWriter::Write(const Job& job) {
  std::string error;
  if (!WriteAtomically(job.path, job.text, error)) Log::Error("Cannot save the settings: " + error);
}

bool SettingsWriter::WriteAtomically(const std::string& path, const std::string& text, std::string& error) {
  return ReplacingFile::WriteWhole(path, text, error);
}

}  // namespace engine::detail

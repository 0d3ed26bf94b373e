/*
 * Collects log lines through a listener and searches them by substring.
 */
#include "EngineFixture.h"

#include <algorithm>

namespace testsupport {

LogRecorder::LogRecorder() {
  engine::Log::SetEchoToStderr(false);
  // The listener holds this object's address, so the destructor must remove it; a copy would
  // remove the same id twice.
  id_ = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogRecorder::~LogRecorder() {
  engine::Log::RemoveListener(id_);
  engine::Log::SetEchoToStderr(true);
}

bool LogRecorder::Contains(const std::string& text) const { return Count(text) > 0; }

int LogRecorder::Count(const std::string& text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace testsupport

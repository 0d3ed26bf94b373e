#include "app/replay/Recorder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"

namespace replay {

using Kind = RecordEntry::Kind;

Recorder::~Recorder() {
  if (file_) std::fclose(file_);
}

bool Recorder::Open(const std::string& path, std::string& error) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error = "cannot write the record " + path + ": " + std::strerror(errno);
    return false;
  }
  path_ = path;
  return true;
}

void Recorder::Start(const RecordHeader& header) {
  writer_.Header(header);
  screen_ = header.screen;
  handedOver_ = engine::MainThread::handedOver();
}

void Recorder::NoteHandedOver() {
  const uint64_t now = engine::MainThread::handedOver();
  if (frame_ > 0 && now != handedOver_) {
    RecordEntry e{Kind::HandedOver, frame_};
    e.count = now - handedOver_;
    writer_.Add(e);
  }
  handedOver_ = now;
}

void Recorder::BeginFrame(int64_t frame, float seconds, glm::ivec2 screen) {
  NoteHandedOver();
  frame_ = frame;
  if (screen != screen_) {
    // Changed in the last frame's input phase; the frame it first counts for is this one.
    RecordEntry e{Kind::ScreenSize, frame};
    e.size = screen;
    writer_.Add(e);
    screen_ = screen;
  }
  if (draws_ > 0) {
    RecordEntry e{Kind::Draws, frame};
    e.count = draws_;
    writer_.Add(e);
    draws_ = 0;
  }
  if (seconds != seconds_) {
    RecordEntry e{Kind::FrameTime, frame};
    e.seconds = seconds;
    writer_.Add(e);
    seconds_ = seconds;
  }
}

void Recorder::BeforeInputSource() { before_ = engine::Random::Generator(); }

void Recorder::AfterInputSource() {
  // Stepping a copy until it matches counts the numbers drawn, whatever distributions drew them.
  const std::mt19937& now = engine::Random::Generator();
  // A turn of the bot draws a handful; past the record's limit the generator was reseeded.
  for (uint64_t n = 0; before_ != now; ++n) {
    if (n == kMaxDrawsPerFrame) {
      engine::Log::Warning("Record: the bot drew more than " + std::to_string(kMaxDrawsPerFrame) +
                           " random numbers in one turn; a replay will not repeat this run");
      return;
    }
    before_();
    ++draws_;
  }
}

void Recorder::Taken(const engine::InputEvent& event) {
  RecordEntry e{Kind::Input, frame_};
  e.input = event;
  writer_.Add(e);
}

void Recorder::ApplicationPaused(bool paused) { writer_.Add(RecordEntry{paused ? Kind::Paused : Kind::Resumed, frame_}); }

bool Recorder::Finish(const RunOutcome& outcome) {
  if (!file_) return false;
  NoteHandedOver();
  writer_.End(outcome);
  const std::string& text = writer_.text();
  bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
  ok = std::fflush(file_) == 0 && ok;
  // A pipe or terminal cannot be synced, and need not be.
  if (::fsync(::fileno(file_)) != 0 && errno != EINVAL) ok = false;
  const int saved = ok ? 0 : errno;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok) {
    engine::Log::Error("Record " + path_ + " could not be written: " + std::strerror(saved ? saved : errno));
    return false;
  }
  engine::Log::Info("Recorded " + Describe(outcome) + " to " + path_);
  return true;
}

}  // namespace replay

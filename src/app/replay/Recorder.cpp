/*
 * Gathers a running game into the text of a record, held in memory until Finish writes it out.
 * Input events and pauses arrive through engine callbacks and are stamped with the frame
 * BeginFrame announced last. Frame time, screen size and the hand-over total are compared with the
 * values last seen, and an entry is added when one differs.
 */
#include "app/replay/Recorder.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"

namespace replay {

using Kind = RecordEntry::Kind;

bool Recorder::Open(const std::string& path, std::string& error) {
  std::string reason;
  if (!file_.Open(path, reason)) {
    error = "cannot write the record " + reason;
    return false;
  }
  open_ = true;
  path_ = path;
  return true;
}

void Recorder::Start(const RecordHeader& header) {
  writer_.Header(header);
  screen_ = header.screen;
  handedOver_ = engine::MainThread::handedOver();
}

// Charges the growth of a running total to the frame just played: with 5 before frame 52 and 7 as
// frame 53 begins, it writes "52 bg 2". Before frame 1 only the baseline moves.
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
  // Must run while `frame_` is still the frame just played.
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
  // `seconds_` starts at -1, so the first frame's time is written too.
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
  // A turn of the bot draws a handful; past kMaxDraws the generator was reseeded, not drawn from.
  for (uint64_t n = 0; before_ != now; ++n) {
    if (n == kMaxDraws) {
      engine::Log::Warning("Record: the bot drew more than " + std::to_string(kMaxDraws) +
                           " random numbers in one turn; a replay will not repeat this run");
      return;
    }
    before_();
    // Kept until the next BeginFrame, which writes the sum under the frame about to run.
    ++draws_;
  }
}

void Recorder::Taken(const engine::InputEvent& event) {
  RecordEntry e{Kind::Input, frame_};
  e.input = event;
  writer_.Add(e);
}

void Recorder::ApplicationPaused(bool paused) {
  writer_.Add(RecordEntry{paused ? Kind::Paused : Kind::Resumed, frame_});
}

bool Recorder::Finish(const RunOutcome& outcome) {
  if (!open_) return false;
  open_ = false;
  // No BeginFrame follows the last frame, so its hand-overs are noted here, ahead of the end line.
  NoteHandedOver();
  writer_.End(outcome);
  std::string error;
  if (!file_.Write(writer_.text(), error) || !file_.Commit(error)) {
    engine::Log::Error("Record could not be written: " + error);
    return false;
  }
  engine::Log::Info("Recorded " + Describe(outcome) + " to " + path_);
  return true;
}

}  // namespace replay

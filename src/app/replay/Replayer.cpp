/*
 * Plays the entries back through one cursor that only moves forward. Before each engine step
 * BeginFrame takes the entries due, queues their input, advances the random generator and returns
 * the frame time; PollInput then applies the pauses among them. Finish weighs the first drift
 * noted along the way together with the outcome.
 */
#include "app/replay/Replayer.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/platform/Input.h"

namespace replay {

using Kind = RecordEntry::Kind;

namespace {
std::string Size(glm::ivec2 s) { return std::to_string(s.x) + "x" + std::to_string(s.y); }
}  // namespace

// The body reads `record_`, as `record` has been moved from by then. A different screen size only
// warns here; playback goes on.
Replayer::Replayer(Record record, glm::ivec2 screen) : record_(std::move(record)), screen_(screen) {
  handedOver_ = engine::MainThread::handedOver();
  if (record_.header.screen != screen_) {
    engine::Log::Warning("Replay: recorded at " + Size(record_.header.screen) + ", played at " + Size(screen_) +
                         "; pointer input may land elsewhere");
  }
}

void Replayer::Drift(const std::string& what) {
  if (drift_.empty()) drift_ = what;
}

// Judges the frame before: "52 bg 2" sets the expected count in BeginFrame(52), and
// BeginFrame(53), or Finish after the last frame, compares it. A frame without such a line expects
// 0.
void Replayer::CheckHandedOver() {
  const uint64_t now = engine::MainThread::handedOver();
  if (frame_ > 0 && now - handedOver_ != expectedHandOver_) {
    Drift("frame " + std::to_string(frame_) + " handed over " + std::to_string(now - handedOver_) +
          " background results (recorded " + std::to_string(expectedHandOver_) + ")");
  }
  handedOver_ = now;
  expectedHandOver_ = 0;
}

float Replayer::BeginFrame(int64_t frame) {
  CheckHandedOver();
  frame_ = frame;
  frameBegin_ = next_;
  engine::Input& input = engine::Input::Get();
  const auto& entries = record_.entries;
  // With entries at frames 41, 41 and 44, frame 41 takes two and frames 42 and 43 none, keeping
  // the last frame time.
  for (; next_ < entries.size() && entries[next_].frame <= frame; ++next_) {
    const RecordEntry& e = entries[next_];
    switch (e.kind) {
      case Kind::FrameTime: seconds_ = e.seconds; break;
      case Kind::Input: input.Inject(e.input); break;
      case Kind::HandedOver: expectedHandOver_ += e.count; break;
      // Skips what the bot drew, so the game's own draws start from the same generator state.
      case Kind::Draws: engine::Random::Generator().discard(e.count); break;
      case Kind::ScreenSize:
        if (e.size != screen_) {
          Drift("frame " + std::to_string(frame) + " was played at " + Size(e.size) + " in the recorded run, at " +
                Size(screen_) + " here");
        }
        break;
      case Kind::Paused:
      case Kind::Resumed: break;  // in the input phase, see PollInput
    }
  }
  return seconds_;
}

void Replayer::PollInput() {
  engine::Engine& engine = engine::Engine::Current();
  for (size_t i = frameBegin_; i < next_; ++i) {
    const Kind kind = record_.entries[i].kind;
    if (kind == Kind::Paused || kind == Kind::Resumed) engine.SetApplicationPaused(kind == Kind::Paused);
  }
  frameBegin_ = next_;  // once per frame, whichever phase calls in again
}

bool Replayer::Finish(const RunOutcome& outcome) {
  CheckHandedOver();
  std::string differences = Differences(record_.outcome, outcome);
  // A drift fails the replay even when both outcomes are alike.
  if (!drift_.empty()) differences += (differences.empty() ? "first drift: " : "; first drift: ") + drift_;
  if (differences.empty()) {
    engine::Log::Info("Replay: " + Describe(outcome) + ": replay matched");
    return true;
  }
  engine::Log::Error("Replay: " + Describe(outcome) + ": replay mismatch: " + differences);
  return false;
}

}  // namespace replay

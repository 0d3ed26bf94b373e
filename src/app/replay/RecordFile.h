// The record of one run written by --record and read by --replay: a small versioned text file.
//
//   curveway-record 1 seed=7 screen=540x960 autoplay=1 headless=1
//   1 dt 0.016666668
//   41 pd 270 480
//   41 pm 271.5 478
//   44 pu 271.5 478
//   52 bg 2
//   3000 end engine=3000 score=12 plays=3 stages=1
//
// The header names the format and its version, the seed every random source was given, the
// screen size in pixels and the flags the run was started with. Each following line is one
// thing that happened at a frame, frames counted from 1 as the loop stepped them (paused frames
// too) and never going back:
//   dt S            the frame time from this frame on (written when it changes)
//   pd|pm|pu X Y    pointer down, move, up, in screen pixels
//   kd|ku K         key down, up (engine::Key's number)
//   ga A V          gamepad axis A (number) at V in -1..1
//   bd|bu B         gamepad button down, up (number)
//   pause, resume   the application went to the background, came back
//   size W H        the screen changed size
//   bg N            N background results were handed to the main thread in this frame
//   draws N         before this frame, an input source (the bot) drew N numbers from the
//                   shared random generator, which the game draws from too
// The last line holds the frame count and the outcome: engine frames, the score of the run on
// screen ("-" without one), PlayCount and completed stages ("-" before the user record exists).
// Numbers are written shortest-exact and read back bit for bit, whatever the locale.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Input.h"

namespace replay {

inline constexpr int kRecordVersion = 1;
inline constexpr const char* kRecordMagic = "curveway-record";
// What a recorder can write, and so all a reader takes: a recorded run stops at kMaxFrames
// frames; one turn of the bot draws at most kMaxDraws numbers, noted once per frame; a frame
// hands over at most kMaxHandedOver results; a screen is at most kMaxScreenSide pixels a side.
// A record past them was not made by a recorder, and replaying it could take for ever.
inline constexpr int64_t kMaxFrames = 2147483647;
inline constexpr uint64_t kMaxDraws = uint64_t{1} << 16;
inline constexpr uint64_t kMaxHandedOver = 4294967295u;
inline constexpr int kMaxScreenSide = 1 << 15;

struct RecordHeader {
  uint32_t seed = 0;
  glm::ivec2 screen{540, 960};
  bool autoplay = false;
  bool headless = true;
};

struct RecordEntry {
  enum class Kind { FrameTime, Input, Paused, Resumed, ScreenSize, HandedOver, Draws };
  Kind kind = Kind::FrameTime;
  int64_t frame = 0;
  float seconds = 0.0f;        // FrameTime
  engine::InputEvent input{};  // Input
  glm::ivec2 size{0};          // ScreenSize
  uint64_t count = 0;          // HandedOver, Draws
};

// How a run ended: compared between a record and its replay.
struct RunOutcome {
  int64_t frames = 0;        // frames the loop stepped
  int64_t engineFrames = 0;  // of those, the ones the application was not paused in
  std::optional<int> score;
  std::optional<int> playCount;
  std::optional<int> stagesCompleted;
};

struct Record {
  RecordHeader header;
  std::vector<RecordEntry> entries;
  RunOutcome outcome;
};

// Appends lines to one text buffer; an entry costs no allocation beyond the buffer's growth.
class RecordWriter {
 public:
  RecordWriter();
  void Header(const RecordHeader& header);
  void Add(const RecordEntry& entry);
  void End(const RunOutcome& outcome);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// False with `error` (naming the line) for anything but a whole record of this version.
bool ParseRecord(std::string_view text, Record& out, std::string& error);
// Reads and parses `path`; a missing, unreadable or oversized file is an error too.
bool ReadRecord(const std::string& path, Record& out, std::string& error);

// "3000 frames, score 12, PlayCount 3, 1 stages completed"
std::string Describe(const RunOutcome& outcome);
// Empty when both ended alike; else what differs, replayed against recorded.
std::string Differences(const RunOutcome& recorded, const RunOutcome& replayed);

}  // namespace replay

// Writes the record of the run being played (the format is in RecordFile.h).
//
// A windowed run depends on more than its input: frame times vary, and database and file work
// finishes on other threads whenever it happens to. The frame loop's times are recorded, one
// per frame as it changes. Background work is not recorded but taken out of play: a recorded
// run hands results over in lockstep (MainThread::SetLockstep), as every headless run does, so
// each result lands in the frame a replay lands it in, however fast the threads were. A
// windowed frame may wait a few milliseconds for a write; in exchange the record stays a list
// of frame times, input events and pauses. The frames results were handed over in are noted
// all the same, so a replay can say where it first drifted.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <random>
#include <string>

#include "app/replay/RecordFile.h"
#include "engine/core/EngineModule.h"
#include "engine/platform/Input.h"
#include "engine/platform/ReplacingFile.h"

namespace replay {

// Added to the engine as a module (for pauses) and set as Input's tap (for every event taken
// in). Main thread only; nothing is written before Finish, and steady frames allocate nothing
// beyond the growth of one text buffer.
class Recorder : public engine::EngineModule, public engine::InputTap {
 public:
  Recorder() = default;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Makes the record's file beside `path` at once (an engine::ReplacingFile), so a run that
  // could not be kept, or a target that is not a regular file, is refused before it starts;
  // `path` itself is replaced only by the whole record.
  bool Open(const std::string& path, std::string& error);
  // Once the run is set up, before its first frame.
  void Start(const RecordHeader& header);
  // Before each engine frame: its number (from 1), its time and the screen size it starts with.
  void BeginFrame(int64_t frame, float seconds, glm::ivec2 screen);
  // Around the bot's turn before a frame: what it drew from the shared random generator is
  // noted, as a replay plays without it and must leave the game the same numbers.
  void BeforeInputSource();
  void AfterInputSource();
  // Ends the record with the outcome and writes the file; false (logged) when it could not be.
  bool Finish(const RunOutcome& outcome);

  void Taken(const engine::InputEvent& event) override;
  void ApplicationPaused(bool paused) override;

 private:
  void NoteHandedOver();

  engine::ReplacingFile file_;
  bool open_ = false;
  std::string path_;
  RecordWriter writer_;
  int64_t frame_ = 0;
  float seconds_ = -1.0f;
  glm::ivec2 screen_{0};
  uint64_t handedOver_ = 0;
  std::mt19937 before_;  // the shared generator as the bot's turn began
  uint64_t draws_ = 0;
};

}  // namespace replay

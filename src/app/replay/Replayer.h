// Plays a record back (the format is in RecordFile.h) in place of live input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

#include "app/replay/RecordFile.h"
#include "engine/core/EngineModule.h"

namespace replay {

// Added to the engine as a module after the window: in each frame's input phase, where the
// window would, it applies the recorded pauses and resumes. The caller gives the engine the
// record's seed, turns live input off (engine::Input::SetLiveInput) and lockstep on, as the
// recorded run had it. Main thread only; steady frames allocate nothing.
class Replayer : public engine::EngineModule {
 public:
  // `screen`: the size this run plays at; a record made at another size may not repeat.
  Replayer(Record record, glm::ivec2 screen);

  const Record& record() const { return record_; }
  // The frames to step: the recorded run's.
  int64_t frames() const { return record_.outcome.frames; }
  // Before each engine frame (numbered from 1): queues the frame's recorded input and returns
  // the frame time to step.
  float BeginFrame(int64_t frame);
  // Compares with the recorded outcome and logs one line; true when they are the same.
  bool Finish(const RunOutcome& outcome);

  void PollInput() override;

 private:
  void CheckHandedOver();
  void Drift(const std::string& what);

  Record record_;
  glm::ivec2 screen_;
  size_t next_ = 0;        // the first entry of a later frame
  size_t frameBegin_ = 0;  // this frame's entries: [frameBegin_, next_)
  int64_t frame_ = 0;
  float seconds_ = 1.0f / 60.0f;
  uint64_t handedOver_ = 0;
  uint64_t expectedHandOver_ = 0;
  std::string drift_;  // the first place the replay went another way than the record
};

}  // namespace replay

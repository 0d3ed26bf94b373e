// Feeds arbitrary text to the run record reader, which --replay takes from anywhere. Nothing may
// crash; whatever it accepts must write back as a fixed point and replay on a bare engine, in
// bounded time and memory (the runs set -timeout and -malloc_limit_mb): nothing read from the
// file may make the replay loop or allocate by a count it holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/replay/RecordFile.h"
#include "app/replay/Replayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Input.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s:\n%s\n", what, detail.c_str());
  std::abort();
}

std::string Write(const replay::Record& r) {
  replay::RecordWriter w;
  w.Header(r.header);
  for (const replay::RecordEntry& e : r.entries) w.Add(e);
  w.End(r.outcome);
  return w.text();
}

// As the executable replays: the record's seed, recorded input only, one frame stepped for each
// frame that holds entries and for the last. The frames between would only count hand-overs.
void Replay(const replay::Record& record) {
  engine::Engine engine;
  engine::Random::InitState(record.header.seed);
  engine::Input::Get().SetLiveInput(false);
  replay::Replayer replayer(record, record.header.screen);
  engine.AddModule(&replayer);
  int64_t stepped = 0;
  auto step = [&](int64_t frame) {
    if (frame <= stepped) return;
    engine.Frame(replayer.BeginFrame(frame));
    stepped = frame;
  };
  for (const replay::RecordEntry& e : record.entries) step(e.frame);
  step(replayer.frames());
  (void)replayer.Finish(record.outcome);
  engine.Shutdown();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEchoToStderr(false);  // a replay that drifts says so in every run
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  replay::Record record;
  std::string error;
  if (!replay::ParseRecord(text, record, error)) {
    if (error.empty()) Fail("a record refused without a reason", std::string(text));
    return 0;
  }
  const std::string written = Write(record);
  replay::Record again;
  if (!replay::ParseRecord(written, again, error))
    Fail(("a written record does not read back: " + error).c_str(), written);
  if (again.entries.size() != record.entries.size()) Fail("a written record reads back with other entries", written);
  if (Write(again) != written) Fail("a record's text changes on a second round", written);
  Replay(record);
  return 0;
}

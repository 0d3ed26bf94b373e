// Test fixtures: a fresh engine per test, stepped with exact frame times, and a log recorder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace testsupport {

constexpr float kFrame30 = 1.0f / 30.0f;

// Records every log line while alive; silences stderr so expected errors do not clutter output.
class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(const std::string& text) const;
  int Count(const std::string& text) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine_(std::make_unique<engine::Engine>()) {}
  engine::Engine& engine() { return *engine_; }
  void Step(int frames = 1, float dt = kFrame30) { engine_->RunFrames(frames, dt); }
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600, float dt = kFrame30) {
    return engine_->RunUntil(condition, maxFrames, dt);
  }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport

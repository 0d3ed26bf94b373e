// A fresh engine whose sound device is SDL's disk driver: the mixed output lands in a file the
// test reads back as 16-bit stereo PCM.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"

namespace testsupport {

class DiskAudioTest : public EngineTest {
 protected:
  static constexpr size_t kBytesPerSecond = 44100 * 2 * 2;  // the device format: 16-bit stereo
  // Output still in flight when the main thread sees a sound end: SDL's buffer of 1024 frames
  // and the driver's file buffer.
  static constexpr size_t kInFlight = 32 * 1024;

  DiskAudioTest();
  ~DiskAudioTest() override;

  // Steps frames until the condition holds, for at most ten seconds of real time: the device
  // plays on its own thread.
  bool PollUntil(const std::function<bool()>& condition);
  size_t Written() const;
  bool WaitForOutput(size_t bytes);
  // Closes the device so the file is complete, then returns everything it received.
  std::vector<uint8_t> Finish();

  // Non-zero samples among the bytes [from, to) of the output.
  static size_t NonZero(const std::vector<uint8_t>& pcm, size_t from, size_t to);
  static int16_t Sample(const std::vector<uint8_t>& pcm, size_t frame, int channel);

  const std::string& output() const { return output_; }
  // Sets an environment variable until the test ends.
  void SetEnv(const char* name, const char* value);

 private:
  std::filesystem::path dir_;
  std::string output_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace testsupport

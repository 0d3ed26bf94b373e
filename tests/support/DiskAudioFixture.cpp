/*
 * Sends SDL's sound output to a file in a folder of the test's own by setting environment
 * variables, steps the engine until enough of it is written, and picks samples out of the bytes.
 * The constructor's changes are kept in a list that the destructor goes through once the engine is
 * gone.
 */
#include "DiskAudioFixture.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testsupport {

DiskAudioTest::DiskAudioTest() {
  dir_ = std::filesystem::temp_directory_path() / ("curveway-audio-" + std::to_string(getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir_);
  output_ = (dir_ / "out.raw").string();
  SetEnv("SDL_AUDIODRIVER", "disk");
  SetEnv("SDL_DISKAUDIOFILE", output_.c_str());
  SetEnv("SDL_DISKAUDIODELAY", "1");  // about twenty times real time
}

DiskAudioTest::~DiskAudioTest() {
  // Reset here because the base class would drop the engine only after this body, when the folder
  // is already removed.
  engine_.reset();
  for (auto& [name, value] : saved_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void DiskAudioTest::SetEnv(const char* name, const char* value) {
  const char* old = std::getenv(name);
  // Copied before setenv, which may invalidate the pointer getenv returned.
  saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  setenv(name, value, 1);
}

bool DiskAudioTest::PollUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine().Frame(1.0f / 60);
  }
  return true;
}

size_t DiskAudioTest::Written() const {
  std::error_code ec;
  auto size = std::filesystem::file_size(output_, ec);
  return ec ? 0 : static_cast<size_t>(size);
}

bool DiskAudioTest::WaitForOutput(size_t bytes) {
  // Counted from the present size: with 1000 bytes written and 500 asked for, it waits for 1500.
  const size_t until = Written() + bytes;
  return PollUntil([&] { return Written() >= until; });
}

std::vector<uint8_t> DiskAudioTest::Finish() {
  engine().Shutdown();
  std::ifstream in(output_, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t DiskAudioTest::NonZero(const std::vector<uint8_t>& pcm, size_t from, size_t to) {
  size_t n = 0;
  // An odd start is rounded down to its sample, and half a sample at the end is left out: from 5
  // to 9 counts the samples at 4 and 6.
  for (size_t i = from & ~size_t{1}; i + 1 < std::min(to, pcm.size()); i += 2) n += (pcm[i] | pcm[i + 1]) != 0;
  return n;
}

int16_t DiskAudioTest::Sample(const std::vector<uint8_t>& pcm, size_t frame, int channel) {
  // Four bytes a frame, low byte first: frame 3, channel 1 is bytes 14 and 15. The caller keeps
  // the frame inside pcm.
  const size_t at = frame * 4 + static_cast<size_t>(channel) * 2;
  return static_cast<int16_t>(pcm[at] | (pcm[at + 1] << 8));
}

}  // namespace testsupport

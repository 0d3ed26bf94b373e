/*
 * Gives an audio test real files to load, in a temp folder named after the process and the test,
 * and deletes the folder with the object. Wav builds a header and silence in memory and leaves the
 * writing to Raw. Url forms the same address without touching the disk, so a test can also name a
 * missing file.
 */
#include "AudioFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace audiotest {
namespace {

// Low byte first, as WAV needs, whatever the machine's own order: 8000 in four bytes becomes 40 1F
// 00 00.
void Put(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

}  // namespace

AudioFiles::AudioFiles() {
  // Null outside a running test, hence the fallback name.
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dir_ = std::filesystem::temp_directory_path() /
         ("curveway-audio-" + std::to_string(getpid()) + "-" + (info ? info->name() : "files"));
  std::filesystem::create_directories(dir_);
}

AudioFiles::~AudioFiles() {
  // With an error code a failed delete does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string AudioFiles::Wav(const std::string& name, float seconds) {
  constexpr int kRate = 8000;  // silence for timing only: small files
  // Two bytes a sample: 0.1 seconds gives 800 samples and 1600 bytes.
  const uint32_t data = static_cast<uint32_t>(std::lround(seconds * kRate)) * 2;
  std::string bytes = "RIFF";
  // The size after "RIFF" leaves out the first 8 bytes: a 44-byte header less 8, plus the data.
  Put(bytes, 36 + data, 4);
  bytes += "WAVEfmt ";
  Put(bytes, 16, 4);
  Put(bytes, 1, 2);
  Put(bytes, 1, 2);
  Put(bytes, kRate, 4);
  Put(bytes, kRate * 2, 4);
  Put(bytes, 2, 2);
  Put(bytes, 16, 2);
  bytes += "data";
  Put(bytes, data, 4);
  bytes.append(data, '\0');
  return Raw(name, bytes);
}

std::string AudioFiles::Raw(const std::string& name, const std::string& bytes) {
  // The temporary stream closes with this statement, so the file is complete before its address is
  // returned.
  std::ofstream(dir_ / name, std::ios::binary) << bytes;
  return "file://" + (dir_ / name).string();
}

std::string AudioFiles::Url(const std::string& name) const { return "file://" + (dir_ / name).string(); }

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace audiotest

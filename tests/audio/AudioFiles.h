// A private folder of silent WAV files for one audio test, addressed as "file://" URLs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace audiotest {

class AudioFiles {
 public:
  AudioFiles();  // named after the running test
  ~AudioFiles();
  AudioFiles(const AudioFiles&) = delete;
  AudioFiles& operator=(const AudioFiles&) = delete;

  // Writes `name` as a silent WAV of that many seconds and returns its address.
  std::string Wav(const std::string& name, float seconds);
  // Writes arbitrary bytes (a file that is not a sound).
  std::string Raw(const std::string& name, const std::string& bytes);
  // The address of a file in the folder, whether or not it was written.
  std::string Url(const std::string& name) const;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

std::vector<uint8_t> ReadFile(const std::filesystem::path& path);

}  // namespace audiotest

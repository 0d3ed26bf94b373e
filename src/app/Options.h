// Command-line flags of the curveway executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Screenshot {
  long frame = 0;
  std::string file;
};

struct Options {
  bool headless = false;
  long frames = -1;  // -1: until quit
  bool autoplay = false;
  std::optional<uint32_t> seed;  // fixes every random source when set
  std::string dataDir;
  std::string assetsDir;
  std::vector<Screenshot> screenshots;
  std::string recordFile;  // --record: write the run's seed, input and frame times here
  std::string replayFile;  // --replay: play that record back instead of live input
  bool help = false;
};

// Parses argv; on a bad flag returns nullopt and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
std::string UsageText();

}  // namespace app

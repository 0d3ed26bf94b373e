// curveway_soundgen: writes the game's packaged sounds and the music loop to be encoded.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Effects.h"
#include "Music.h"
#include "Synth.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOUND_DIR MUSIC_WAV\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  // With an error_code these calls report failure without throwing. The code is not checked here,
  // because a directory that is still missing makes WriteWav fail below. A bare MUSIC_WAV name has
  // an empty parent path.
  std::filesystem::create_directories(dir, ec);
  std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path(), ec);
  struct Out {
    const char* file;
    std::vector<double> samples;
  };
  // All four effects are rendered before the first is written, and each is saved as mono.
  const Out effects[] = {{"click.wav", soundgen::Click()},
                         {"get_coin.wav", soundgen::Coin()},
                         {"hit.wav", soundgen::Crash()},
                         {"shoot.wav", soundgen::Whoosh()}};
  for (const Out& e : effects) {
    const std::string path = (dir / e.file).string();
    if (!soundgen::WriteWav(path, e.samples, 1)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      // Stops at the first failure, so files already written stay and the music is not rendered.
      return 1;
    }
  }
  if (!soundgen::WriteWav(argv[2], soundgen::MusicLoop(), 2)) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

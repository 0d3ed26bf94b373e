// The sounds the build packages: each one loads as a clip of the length the game expects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AudioFiles.h"
#include "EngineFixture.h"
#include "engine/audio/AudioClip.h"

TEST(PackagedSounds, EveryPackagedSoundLoads) {
  const char* assets = std::getenv("CURVEWAY_ASSETS_DIR");
  ASSERT_NE(assets, nullptr) << "run through ctest, which points CURVEWAY_ASSETS_DIR at the build's assets";
  struct Case {
    const char* file;
    bool streaming;
    float minSeconds, maxSeconds;
  };
  // Effects are short enough never to hold a source long; the music is a track long enough for a run.
  const Case cases[] = {
      {"Sound/click.wav", false, 0.01f, 0.1f},  {"Sound/get_coin.wav", false, 0.2f, 1.0f},
      {"Sound/hit.wav", false, 0.3f, 1.5f},     {"Sound/shoot.wav", false, 0.3f, 1.5f},
      {"Music/music.mp3", true, 60.0f, 180.0f},
  };
  engine::Engine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    auto clip = engine::AudioClip::FromBytes(audiotest::ReadFile(std::string(assets) + "/" + c.file), c.file,
                                             c.streaming, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->format().sampleRate, 44100);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
  }
}

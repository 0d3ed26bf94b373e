// Decibel conversions and the packaged-asset address.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio/AudioUtil.h"
#include "audio/SoundEnum.h"
#include "engine/platform/Paths.h"

// Pins the conversions between linear volume and decibels, the file address built for a packaged
// asset, and the text logged for a sound. Tables and literals hold the expected results, so a
// change of formula or clamp shows up here.
TEST(AudioUtil, VolumesAndDucksConvertToDecibelsWithinTheirRanges) {
  struct Case {
    float value, volumeDb, duckDb;
  };
  // Volume is logarithmic, 20·log10(0.5) = -6.0206, while a duck is linear, -80·(1 - 0.5) = -40.
  // Values outside 0 to 1 clamp to the nearer end, and NaN counts as silence.
  const Case cases[] = {
      {0.0f, -80.0f, -80.0f},
      {0.0001f, -80.0f, -79.992f},
      {0.5f, -6.0206f, -40.0f},
      {1.0f, 0.0f, 0.0f},
      {1.5f, 0.0f, 0.0f},
      {-2.0f, -80.0f, -80.0f},
      {std::numeric_limits<float>::quiet_NaN(), -80.0f, -80.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_NEAR(AudioUtil::VolumeToDb(c.value), c.volumeDb, 1e-3);
    EXPECT_NEAR(AudioUtil::DuckToDb(c.value), c.duckDb, 1e-3);
  }
  EXPECT_NEAR(AudioUtil::DbToVolume(-80), 0.0001f, 1e-9);
  EXPECT_NEAR(AudioUtil::DbToVolume(-6.0206f), 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(AudioUtil::DbToVolume(0), 1.0f);
}

TEST(AudioUtil, StreamingPathAddressesThePackagedAssets) {
  engine::Paths::SetAssetsPath("/opt/curveway/assets");
  EXPECT_EQ(AudioUtil::GetStreamingPath("Sound/click.wav"), "file:///opt/curveway/assets/Sound/click.wav");
}

TEST(AudioUtil, SoundNamesForTheLog) {
  EXPECT_EQ(ToString(SoundEnum::Click), "Click");
  EXPECT_EQ(ToString(SoundEnum::GetCoin), "GetCoin");
  EXPECT_EQ(ToString(SoundEnum::Hit), "Hit");
  EXPECT_EQ(ToString(SoundEnum::Shoot), "Shoot");
  // A value with no enumerator falls back to its number.
  EXPECT_EQ(ToString(static_cast<SoundEnum>(42)), "42");
}

// Typed settings over the settings store, and CommonUtil's shortcuts to the same values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "common/util/CommonUtil.h"
#include "common/PlayerSetting.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "TempFolder.h"

using engine::Settings;

namespace {

// Each test gets its own temporary data folder. folder_ belongs to this class, so it is gone
// before the base class's members are destroyed, which is why the destructor lets go of the engine
// itself.
class PlayerSettingTest : public testsupport::EngineTest {
 protected:
  PlayerSettingTest() {
    // The path has to be set before the reload, so that the store looks in the new folder.
    engine::Paths::SetPersistentDataPath(folder_.path());
    Settings::Reload();
  }
  ~PlayerSettingTest() override {
    engine_.reset();  // saves at shutdown, while the folder is still there
    Settings::Reload();
    engine::Paths::SetPersistentDataPath("");
  }
  testsupport::TempFolder folder_;
};

TEST_F(PlayerSettingTest, BooleansAreStoredAsOneAndZeroAndReadAsAboveZero) {
  PlayerSetting::SetBool("sound", true);
  PlayerSetting::SetBool("music", false);
  EXPECT_EQ(Settings::GetInt("sound", -1), 1);
  EXPECT_EQ(Settings::GetInt("music", -1), 0);
  EXPECT_TRUE(PlayerSetting::GetBool("sound"));
  // The default is true here, so a false can only come from the stored 0.
  EXPECT_FALSE(PlayerSetting::GetBool("music", true));
  EXPECT_TRUE(PlayerSetting::GetBool("absent", true));
  // Both keys are present, so the defaults play no part: 7 is above zero and reads as true, -3 is
  // not and reads as false.
  Settings::SetInt("counted", 7);
  Settings::SetInt("negative", -3);
  EXPECT_TRUE(PlayerSetting::GetBool("counted"));
  EXPECT_FALSE(PlayerSetting::GetBool("negative", true));
}

TEST_F(PlayerSettingTest, IntsAndFloatsRoundTripWithDefaultsWhenAbsent) {
  PlayerSetting::SetInt("InterstitialCounter", 3);
  PlayerSetting::SetFloat("volume", 0.25f);
  EXPECT_EQ(PlayerSetting::GetInt("InterstitialCounter", 10), 3);
  EXPECT_EQ(PlayerSetting::GetInt("absent", 10), 10);
  EXPECT_EQ(PlayerSetting::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerSetting::GetFloat("absent", 0.5f), 0.5f);
  // Nothing was saved at once: the store writes at the end of the frame.
  EXPECT_FALSE(std::filesystem::exists(Settings::FilePath()));
  Step();
  Settings::Save();
  // With the store reloaded, the 3 below has to come from the file.
  Settings::Reload();
  EXPECT_EQ(PlayerSetting::GetInt("InterstitialCounter", 10), 3);
}

TEST_F(PlayerSettingTest, CommonUtilShortcutsReadAndWriteTheSameValues) {
  CommonUtil::SetBool("flag", true);
  CommonUtil::SetInt("count", 4);
  EXPECT_TRUE(PlayerSetting::GetBool("flag"));
  EXPECT_EQ(PlayerSetting::GetInt("count"), 4);
  PlayerSetting::SetBool("flag", false);
  // A default of true tells the stored false apart from a missing key.
  EXPECT_FALSE(CommonUtil::GetBool("flag", true));
  EXPECT_EQ(CommonUtil::GetInt("absent", 2), 2);
  EXPECT_FALSE(CommonUtil::GetBool("absent"));
}

}  // namespace

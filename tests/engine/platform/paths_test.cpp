// The data and assets folders: where they are by default, overrides, the log file, and the
// names the app identity gives them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/Paths.h"

using engine::Paths;
using testsupport::TempFolder;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // A null value removes the variable for the test. Only the pointer to the name is kept, so the
  // name must outlive this object, as a string literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before anything is changed, because the text getenv points to may
    // not survive the setenv or unsetenv below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // No old value means the variable was not set at all, which is different from being set to an
    // empty text, so it is removed again.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
 protected:
  // Both folders are static state. Clearing them makes the next test look its defaults up again
  // instead of inheriting paths inside a temporary folder.
  void TearDown() override {
    Paths::SetPersistentDataPath("");
    Paths::SetAssetsPath("");
  }
  TempFolder folder;
};

}  // namespace

TEST_F(PathsTest, DataFolderFollowsXdgThenHomeAndIsCreated) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    std::string expected;
  };
  // XDG_DATA_HOME wins when it is absolute. A relative value counts as unset, and both then fall
  // back to .local/share under HOME.
  const Case cases[] = {
      {"XDG data home", folder.File("xdg"), folder.File("xdg") + "/curveway"},
      {"relative XDG is ignored", std::string("relative/xdg"), folder.File("home") + "/.local/share/curveway"},
      {"no XDG", std::nullopt, folder.File("home") + "/.local/share/curveway"},
  };
  ScopedEnv home("HOME", folder.File("home").c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew on each pass, so the variable is put back before the next case sets its own.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
    // Drops the folder found for the previous case; without this the variables set above would not
    // be looked at again.
    Paths::SetPersistentDataPath("");
    EXPECT_EQ(Paths::PersistentDataPath(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
}

TEST_F(PathsTest, ExplicitDataFolderIsMadeAbsoluteAndAddressed) {
  // The slash at the end is dropped: "data/" is reported as "data", so the address below has a
  // single slash before UserData.
  Paths::SetPersistentDataPath(folder.File("data/"));
  EXPECT_EQ(Paths::PersistentDataPath(), folder.File("data"));
  EXPECT_EQ(Paths::PersistentUrl("UserData"), "file://" + folder.File("data") + "/UserData");

  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  Paths::SetPersistentDataPath("rel");
  // Both the call above and this read happen while the temporary folder is the working one; the
  // result is kept so that the old folder can be restored before the check.
  const std::string resolved = Paths::PersistentDataPath();
  std::filesystem::current_path(cwd);
  // The working folder is reported with its links resolved, so the expected path has to be
  // canonical too, in case the temporary folder is reached through a link.
  EXPECT_EQ(resolved, std::filesystem::canonical(folder.path()).string() + "/rel");
}

TEST_F(PathsTest, AssetsFolderComesFromTheEnvironmentUnlessSetExplicitly) {
  ScopedEnv env("CURVEWAY_ASSETS_DIR", folder.File("packaged").c_str());
  Paths::SetAssetsPath("");
  EXPECT_EQ(Paths::AssetsPath(), folder.File("packaged"));
  Paths::SetAssetsPath(folder.File("other"));
  // The variable is still set here, so this also shows that an explicit folder wins over it.
  EXPECT_EQ(Paths::AssetUrl("Sound/hit.wav"), "file://" + folder.File("other") + "/Sound/hit.wav");
}

TEST_F(PathsTest, AssetsFolderDefaultsToTheOneNextToTheExecutable) {
  ScopedEnv env("CURVEWAY_ASSETS_DIR", nullptr);
  Paths::SetAssetsPath("");
  // On Linux this link names the running test program, so the expected folder does not depend on
  // where the tests are started from.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(Paths::AssetsPath(), (exe.parent_path() / "assets").string());
}

TEST_F(PathsTest, OpeningTheDataFolderSendsTheLogThere) {
  Paths::OpenDataFolder(folder.File("run"));
  engine::Log::SetEchoToStderr(false);
  engine::Log::Info("line for the log file");
  engine::Log::SetEchoToStderr(true);
  // Takes the log off the file before it is read back, and before the temporary folder goes away.
  engine::Log::OpenFile("");
  const std::string text = TempFolder::Read(folder.File("run") + "/" + engine::AppIdentity::Get().logFileName);
  EXPECT_NE(text.find("line for the log file"), std::string::npos);
}

// Another app's names, or none: the engine takes every folder, file and variable name from the
// identity it is given.
class PathsOfAnotherAppTest : public PathsTest {
 protected:
  // The identity is shared by the whole process, so the game's own is saved here for TearDown to
  // put back.
  void SetUp() override { game_ = engine::AppIdentity::Get(); }
  void TearDown() override {
    // The identity goes back first, so the paths are cleared with the game's names already in
    // force.
    engine::AppIdentity::Set(game_);
    PathsTest::TearDown();
  }
  engine::AppIdentity game_;
};

TEST_F(PathsOfAnotherAppTest, FoldersLogAndVariablesAreNamedByTheIdentity) {
  engine::AppIdentity other;
  other.dataFolderName = "other-app";
  other.logFileName = "other.log";
  other.envPrefix = "OTHER_APP";
  engine::AppIdentity::Set(other);
  ScopedEnv xdg("XDG_DATA_HOME", folder.File("xdg").c_str());
  // Both apps' variables are set, to different folders. A lookup with the wrong prefix would then
  // show up as the wrong value, not just as a missing one.
  ScopedEnv ours("CURVEWAY_ASSETS_DIR", folder.File("ours").c_str());
  ScopedEnv theirs("OTHER_APP_ASSETS_DIR", folder.File("theirs").c_str());
  ScopedEnv ourCheck("CURVEWAY_CHECK_INTERNET_URL", "http://127.0.0.1:9/ours");
  ScopedEnv theirCheck("OTHER_APP_CHECK_INTERNET_URL", "http://127.0.0.1:9/theirs");
  // The prefix OTHER_APP gives OTHER_APP_CHECK_INTERNET_URL; the address is only compared as text.
  EXPECT_EQ(engine::AppIdentity::CheckInternetUrl(), "http://127.0.0.1:9/theirs");

  Paths::SetPersistentDataPath("");
  EXPECT_EQ(Paths::PersistentDataPath(), folder.File("xdg") + "/other-app");
  Paths::SetAssetsPath("");
  EXPECT_EQ(Paths::AssetsPath(), folder.File("theirs"));

  Paths::OpenDataFolder(folder.File("run"));
  engine::Log::SetEchoToStderr(false);
  engine::Log::Info("line for the other log file");
  engine::Log::SetEchoToStderr(true);
  engine::Log::OpenFile("");
  EXPECT_NE(TempFolder::Read(folder.File("run") + "/other.log").find("line for the other log file"), std::string::npos);
}

TEST_F(PathsOfAnotherAppTest, AnUnnamedAppKeepsItsDataInTheWorkingFolderAndReadsNoVariable) {
  // An identity with no names set: no folder name, no log file name and no variable prefix.
  engine::AppIdentity::Set(engine::AppIdentity{});
  ScopedEnv xdg("XDG_DATA_HOME", folder.File("xdg").c_str());
  ScopedEnv ours("CURVEWAY_ASSETS_DIR", folder.File("ours").c_str());
  ScopedEnv ourCheck("CURVEWAY_CHECK_INTERNET_URL", "http://127.0.0.1:9/ours");
  const auto cwd = std::filesystem::current_path();
  // Without a folder name the data goes under the working folder, so that is moved into the
  // temporary one to keep the test from leaving a folder where it was started.
  std::filesystem::current_path(folder.path());
  Paths::SetPersistentDataPath("");
  const std::string data = Paths::PersistentDataPath();
  Paths::OpenDataFolder(folder.File("run"));
  std::filesystem::current_path(cwd);

  // The name falls back to "data" under the working folder, although XDG_DATA_HOME is set.
  EXPECT_EQ(data, std::filesystem::canonical(folder.path()).string() + "/data");
  EXPECT_FALSE(std::filesystem::exists(folder.File("xdg")));
  Paths::SetAssetsPath("");
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(Paths::AssetsPath(), (exe.parent_path() / "assets").string()) << "CURVEWAY_ASSETS_DIR is not this app's";
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("run")));
  EXPECT_TRUE(std::filesystem::is_empty(folder.File("run"))) << "no log file without a name";
  EXPECT_EQ(engine::AppIdentity::CheckInternetUrl(), "") << "CURVEWAY_CHECK_INTERNET_URL is not this app's";
}

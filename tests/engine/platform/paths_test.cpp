// The data and assets folders: where they are by default, overrides, and the log file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

using engine::Paths;
using testsupport::TempFolder;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // A null value means the variable is to be unset for the test. The old value is copied into a
  // string before anything changes, because the pointer from getenv may stop being valid once
  // setenv or unsetenv runs.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // A variable that did not exist before is removed again, not left behind as an empty one.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Keeps the pointer, not a copy, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
 protected:
  // Both paths are static settings. They are reset here, while the folder member still exists, so
  // that the next test does not inherit a path into a deleted folder.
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
  const Case cases[] = {
      {"XDG data home", folder.File("xdg"), folder.File("xdg") + "/curveway"},
      {"relative XDG is ignored", std::string("relative/xdg"), folder.File("home") + "/.local/share/curveway"},
      {"no XDG", std::nullopt, folder.File("home") + "/.local/share/curveway"},
  };
  ScopedEnv home("HOME", folder.File("home").c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lives for one pass of the loop, so each case starts from the variable's original state. The
    // case without a value passes null, which unsets it.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
    // Drops the folder found in the previous case, so the path is worked out again from the new
    // environment.
    Paths::SetPersistentDataPath("");
    EXPECT_EQ(Paths::PersistentDataPath(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
}

TEST_F(PathsTest, ExplicitDataFolderIsMadeAbsoluteAndAddressed) {
  // The trailing slash is dropped: "data/" reads back as "data", and the address below gets a
  // single slash before "UserData".
  Paths::SetPersistentDataPath(folder.File("data/"));
  EXPECT_EQ(Paths::PersistentDataPath(), folder.File("data"));
  EXPECT_EQ(Paths::PersistentUrl("UserData"), "file://" + folder.File("data") + "/UserData");

  const auto cwd = std::filesystem::current_path();
  // The working folder belongs to the whole process, so it is restored before the check. The
  // expected path is made canonical because current_path may report the temporary folder with its
  // symbolic links resolved.
  std::filesystem::current_path(folder.path());
  Paths::SetPersistentDataPath("rel");
  const std::string resolved = Paths::PersistentDataPath();
  std::filesystem::current_path(cwd);
  EXPECT_EQ(resolved, std::filesystem::canonical(folder.path()).string() + "/rel");
}

TEST_F(PathsTest, AssetsFolderComesFromTheEnvironmentUnlessSetExplicitly) {
  ScopedEnv env("CURVEWAY_ASSETS_DIR", folder.File("packaged").c_str());
  Paths::SetAssetsPath("");
  EXPECT_EQ(Paths::AssetsPath(), folder.File("packaged"));
  Paths::SetAssetsPath(folder.File("other"));
  EXPECT_EQ(Paths::AssetUrl("Sound/hit.wav"), "file://" + folder.File("other") + "/Sound/hit.wav");
}

TEST_F(PathsTest, AssetsFolderDefaultsToTheOneNextToTheExecutable) {
  ScopedEnv env("CURVEWAY_ASSETS_DIR", nullptr);
  Paths::SetAssetsPath("");
  // Linux gives the running program's own path through this link, so the test does not depend on
  // the working folder.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(Paths::AssetsPath(), (exe.parent_path() / "assets").string());
}

TEST_F(PathsTest, OpeningTheDataFolderSendsTheLogThere) {
  Paths::OpenDataFolder(folder.File("run"));
  engine::Log::SetEchoToStderr(false);
  engine::Log::Info("line for the log file");
  // Log settings are static too: the echo and the file are put back before the check, or later
  // tests would inherit them.
  engine::Log::SetEchoToStderr(true);
  engine::Log::OpenFile("");
  const std::string text = TempFolder::Read(folder.File("run") + "/" + Paths::kLogFileName);
  EXPECT_NE(text.find("line for the log file"), std::string::npos);
}

// `make install` into a staging root: the tree holds the game, its assets, desktop entry,
// icons and metainfo, and the installed game runs headless from it, also after the tree moved.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/platform/Png.h"

// POSIX leaves this declaration to the program; Spawn filters the list it points to into the
// child's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

// Runs argv with the test's environment minus the variables that would point the game at the
// build tree, and with `extraEnv` in place of any of the same name; stdout and stderr go to
// `output`. Returns the exit status, or -1.
int Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, const std::string& output) {
  std::vector<std::string> env;
  // True when `extraEnv` sets the variable this entry holds. The name is compared together with
  // its '=', so an extra "HOME=/x" replaces "HOME=/root" but leaves "HOMEPAGE=y" alone. Every
  // extra has to be in NAME=value form: without a '=' the compared length is 0 and each entry
  // would match.
  const auto replaced = [&](const std::string& entry) {
    for (const std::string& extra : extraEnv) {
      if (entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0) return true;
    }
    return false;
  };
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // Only inherited entries are filtered. The DESTDIR that SetUpTestSuite passes arrives with the
    // insert after this loop, so it still reaches the child.
    if (entry.rfind("CURVEWAY_ASSETS_DIR=", 0) == 0 || entry.rfind("DESTDIR=", 0) == 0 || replaced(entry)) continue;
    env.push_back(entry);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  // Both lists hold pointers into `args` and `env`, so those must not change from here until the
  // spawn; adding to `env` later could move its strings. The null at the end of each marks its
  // length.
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Truncating means a log name used twice holds only the latest run. The file is opened as stdout
  // first and then duplicated to stderr, so both share one write position and neither overwrites
  // the other.
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  // PATH is not searched, so argv[0] has to be a path to the program.
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal gives -1, which no real exit status (0 to 255) can equal, so a crash
  // is never taken for an exit.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Splits the comma-separated list the build passes in: "16,32" would give 16 and 32. An item that
// is not a number makes stoi throw.
std::vector<int> IconSizes() {
  std::vector<int> sizes;
  std::istringstream in(CURVEWAY_ICON_SIZES);
  std::string item;
  while (std::getline(in, item, ',')) sizes.push_back(std::stoi(item));
  return sizes;
}

// One install for the whole suite: it copies every asset.
class InstalledTree : public ::testing::Test {
 protected:
  // The result is only stored here; SetUp judges it before each test. With DESTDIR set, CMake puts
  // it in front of the prefix, so the files land in stage/usr under the root.
  static void SetUpTestSuite() {
    root_ = new TempFolder();
    const std::string log = root_->File("install.log");
    status_ = Spawn({CURVEWAY_CMAKE, "--install", CURVEWAY_BUILD_DIR, "--prefix", "/usr"},
                    {"DESTDIR=" + root_->path() + "/stage"}, log);
    installLog_ = TempFolder::Read(log);
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  // A failed install stops each test here with CMake's output, before its body looks at a tree
  // that is not there or only half filled.
  void SetUp() override { ASSERT_EQ(status_, 0) << installLog_; }

  static fs::path Usr() { return fs::path(root_->path()) / "stage" / "usr"; }

  // Runs the installed game headless for a few frames; its output lands in `output`.
  static int RunGame(const fs::path& usr, const std::string& output) {
    // A new data folder for each run, so no run sees what an earlier one stored. Spawn waits for
    // the game, so the folder outlives it.
    TempFolder data;
    return Spawn({(usr / "bin" / "curveway").string(), "--headless", "--frames", "30", "--data-dir", data.path()}, {},
                 output);
  }

  static TempFolder* root_;
  static int status_;
  static std::string installLog_;
};

TempFolder* InstalledTree::root_ = nullptr;
// Starts as a failure, so only an install that really ended with 0 gets past SetUp.
int InstalledTree::status_ = -1;
std::string InstalledTree::installLog_;

}  // namespace

TEST_F(InstalledTree, HoldsTheGameItsAssetsAndItsDesktopFiles) {
  const fs::path usr = Usr();
  const std::string id = CURVEWAY_APP_ID;
  EXPECT_TRUE(fs::is_regular_file(usr / "bin/curveway"));
  // Being a regular file does not make it runnable; the owner's execute bit is checked on its own.
  EXPECT_NE(fs::status(usr / "bin/curveway").permissions() & fs::perms::owner_exec, fs::perms::none);
  for (const char* asset : {"MasterData", "Sound/click.wav", "Sound/get_coin.wav", "Sound/hit.wav", "Sound/shoot.wav",
                            "Music/music.mp3", "Icons/curveway-64.png"}) {
    EXPECT_TRUE(fs::is_regular_file(usr / "share/curveway" / asset)) << asset;
  }

  const std::string desktop = TempFolder::Read((usr / "share/applications" / (id + ".desktop")).string());
  EXPECT_EQ(desktop.rfind("[Desktop Entry]\n", 0), 0u) << desktop;
  for (const std::string& line :
       std::vector<std::string>{"Type=Application", "Name=Curveway", "Exec=curveway", "Icon=" + id, "Terminal=false"}) {
    // The newlines on both sides demand the whole line: "TryExec=curveway" or "Exec=curveway %U"
    // would not pass for "Exec=curveway".
    EXPECT_NE(desktop.find("\n" + line + "\n"), std::string::npos) << line;
  }

  const std::string meta = TempFolder::Read((usr / "share/metainfo" / (id + ".metainfo.xml")).string());
  EXPECT_NE(meta.find("<id>" + id + "</id>"), std::string::npos) << "the store link names this id";
  EXPECT_NE(meta.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"), std::string::npos);
  EXPECT_EQ(meta.find("@"), std::string::npos) << "an unfilled placeholder";

  for (int size : IconSizes()) {
    SCOPED_TRACE(size);
    const fs::path icon = usr / "share/icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps" /
                          (id + ".png");
    int w = 0, h = 0;
    std::vector<glm::u8vec4> pixels;
    // Fatal, unlike the checks around it: the pixel lookups below need a filled list.
    ASSERT_TRUE(engine::Png::Read(icon.string(), w, h, pixels)) << icon;
    EXPECT_EQ(w, size);
    EXPECT_EQ(h, size);
    // Drawn, not blank: transparent corners, an opaque middle.
    EXPECT_EQ(pixels.front().a, 0);
    // Pixels lie row by row, so a 64 by 64 icon has its middle at 32 * 64 + 32 = 2080.
    EXPECT_EQ(pixels[static_cast<size_t>(h / 2) * w + w / 2].a, 255);
  }
}

TEST_F(InstalledTree, TheInstalledGameFindsItsAssetsAndRunsAlsoAfterTheTreeMoved) {
  const std::string output = root_->File("run.log");
  ASSERT_EQ(RunGame(Usr(), output), 0) << TempFolder::Read(output);
  // The exit status alone could hide an asset that failed to load, so the log is searched for
  // errors as well.
  EXPECT_EQ(TempFolder::Read(output).find("[error]"), std::string::npos) << TempFolder::Read(output);

  const fs::path moved = fs::path(root_->path()) / "elsewhere";
  fs::rename(Usr(), moved);
  const int status = RunGame(moved, output);
  // Moved back before the status is asserted: a failing ASSERT leaves the test at once, and the
  // other tests of the suite still need the tree at Usr().
  fs::rename(moved, Usr());
  ASSERT_EQ(status, 0) << TempFolder::Read(output);
  EXPECT_EQ(TempFolder::Read(output).find("[error]"), std::string::npos) << TempFolder::Read(output);
}

TEST_F(InstalledTree, TheInstalledGameKeepsItsDataAndLogInItsOwnFolder) {
  TempFolder xdg;
  const std::string output = root_->File("run-xdg.log");
  // Spawned directly, since RunGame passes --data-dir and would name the folder itself. Here the
  // game has to derive it from XDG_DATA_HOME, which replaces any inherited value.
  ASSERT_EQ(Spawn({(Usr() / "bin" / "curveway").string(), "--headless", "--frames", "30"},
                  {"XDG_DATA_HOME=" + xdg.path()}, output),
            0)
      << TempFolder::Read(output);
  const fs::path data = fs::path(xdg.path()) / "curveway";
  EXPECT_TRUE(fs::is_regular_file(data / "curveway.log"));
  EXPECT_TRUE(fs::is_regular_file(data / "UserData"));
}

// The data folder's lock: one holder at a time, taken before anything else, never through a
// planted link, and not inherited by programs the game starts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "OpenFiles.h"
#include "TempFolder.h"
#include "engine/platform/DataFolderLock.h"

using engine::DataFolderLock;
using testsupport::TempFolder;

namespace {

namespace fs = std::filesystem;

std::string LockFile(const std::string& folder) { return folder + "/" + DataFolderLock::kFileName; }

// Whether another process could take the lock now: a second open file of the lock file asks
// flock exactly as another process's would.
bool FreeForOthers(const std::string& folder) {
  // Opened without O_CREAT, so asking never makes the file. If the open fails, for example because
  // there is no lock file, the folder counts as free.
  const int fd = ::open(LockFile(folder).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return true;
  // LOCK_NB makes a held lock answer at once instead of blocking the test. If the lock is gained
  // here, closing this only descriptor gives it up again.
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

class DataFolderLockTest : public ::testing::Test {
 protected:
  // The lock is static state that outlives a fixture, so it is released here even when a failed
  // ASSERT ends the test early. This body runs before the folder member is destroyed.
  ~DataFolderLockTest() override { DataFolderLock::Release(); }
  TempFolder folder;
};

}  // namespace

TEST_F(DataFolderLockTest, TheHolderKeepsOthersOutUntilItLetsGo) {
  std::string error;
  ASSERT_EQ(DataFolderLock::Take(folder.path(), error), DataFolderLock::Result::Held) << error;
  EXPECT_TRUE(DataFolderLock::Holds(folder.path()));
  EXPECT_FALSE(FreeForOthers(folder.path()));
  EXPECT_EQ(DataFolderLock::Take(folder.path(), error), DataFolderLock::Result::Held) << "taken again: still held";

  const std::optional<int> fd = testsupport::OpenDescriptorOf(LockFile(folder.path()));
  ASSERT_TRUE(fd.has_value());
  // An flock lock lasts until every copy of its descriptor is closed, and a child process gets
  // copies of those not marked close-on-exec.
  EXPECT_TRUE(testsupport::ClosedOnExec(*fd)) << "a spawned link opener would hold the folder after the game ends";

  TempFolder other;
  // No Release comes first: taking a second folder must itself give up the first.
  ASSERT_EQ(DataFolderLock::Take(other.path(), error), DataFolderLock::Result::Held) << error;
  EXPECT_TRUE(FreeForOthers(folder.path())) << "one folder is held at a time";
  EXPECT_FALSE(DataFolderLock::Holds(folder.path()));
  DataFolderLock::Release();
  EXPECT_TRUE(FreeForOthers(other.path()));
}

TEST_F(DataFolderLockTest, AFolderHeldByAnotherIsInUseAndLeftUntouched) {
  ASSERT_TRUE(fs::create_directory(folder.File("data")));
  const std::string data = folder.File("data");
  // flock locks belong to the open file, not to the process, so a separate open in this test can
  // play the other holder.
  const int theirs = ::open(LockFile(data).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(theirs, 0);
  ASSERT_EQ(::flock(theirs, LOCK_EX | LOCK_NB), 0);
  std::string error;
  EXPECT_EQ(DataFolderLock::Take(data, error), DataFolderLock::Result::InUse);
  EXPECT_NE(error.find("in use by another process"), std::string::npos) << error;
  EXPECT_FALSE(DataFolderLock::Holds(data));
  ::close(theirs);  // as when the other process ends, however it ends
  // The lock file is still on disk after the close, so Take must go by the lock and not by whether
  // the file exists.
  EXPECT_EQ(DataFolderLock::Take(data, error), DataFolderLock::Result::Held) << error;
}

TEST_F(DataFolderLockTest, ALockFileThatCannotBeMadeLeavesTheFolderUnlocked) {
  struct Case {
    const char* name;
    std::function<std::string(const TempFolder&)> make;  // returns the folder to lock
  };
  const Case cases[] = {
      {"no folder", [](const TempFolder& f) { return f.File("missing"); }},
      {"a file for a folder",
       [](const TempFolder& f) {
         TempFolder::Write(f.File("file"), "x");
         return f.File("file");
       }},
      {"a folder in place of the lock file",
       [](const TempFolder& f) {
         fs::create_directories(LockFile(f.File("d1")));
         return f.File("d1");
       }},
      {"a link in place of the lock file",
       [](const TempFolder& f) {
         fs::create_directory(f.File("d2"));
         TempFolder::Write(f.File("victim"), "kept");
         // The link leads to an ordinary file that could be opened and locked, so this row gives
         // Unavailable only if the link itself is refused.
         fs::create_symlink(f.File("victim"), LockFile(f.File("d2")));
         return f.File("d2");
       }},
      {"a pipe in place of the lock file",
       [](const TempFolder& f) {
         // Opening a pipe can wait for its other end, so this row also shows that Take comes back.
         fs::create_directory(f.File("d3"));
         ::mkfifo(LockFile(f.File("d3")).c_str(), 0600);
         return f.File("d3");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = c.make(folder);
    std::string error;
    EXPECT_EQ(DataFolderLock::Take(target, error), DataFolderLock::Result::Unavailable);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(DataFolderLock::Holds(target));
  }
  // Refusing the link must also leave its target neither truncated nor written.
  EXPECT_EQ(TempFolder::Read(folder.File("victim")), "kept");
}

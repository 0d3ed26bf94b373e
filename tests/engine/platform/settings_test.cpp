// The settings store: values that survive a restart, when they reach the disk, and files that
// are missing, corrupt or unreadable.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"

using engine::Settings;
using testsupport::TempFolder;

namespace {

class SettingsTest : public testsupport::EngineTest {
 protected:
  // The path is set before Reload, so the store starts from this test's empty folder and not from
  // values an earlier test left in memory.
  SettingsTest() {
    engine::Paths::SetPersistentDataPath(folder.path());
    Settings::Reload();
  }
  // The folder belongs to this class and the engine to the base class, so without the explicit
  // reset the folder would be destroyed first. The store is dropped before the path is cleared, so
  // nothing of this test carries over.
  ~SettingsTest() override {
    engine_.reset();  // the engine saves at shutdown; do it while the folder still exists
    Settings::Reload();
    engine::Paths::SetPersistentDataPath("");
  }
  std::string FileText() const { return TempFolder::Read(Settings::FilePath()); }
  // Damaged settings files moved aside.
  std::vector<std::string> AsideFiles() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      // rfind with position 0 tests whether the name starts with the settings file's name followed
      // by ".corrupt-".
      if (entry.path().filename().string().rfind(std::string(Settings::kFileName) + ".corrupt-", 0) == 0) {
        found.push_back(entry.path().string());
      }
    }
    return found;
  }
  // The end-of-frame save is written by a background thread; wait for it, bounded.
  bool FileEventuallyContains(const std::string& text) const {
    // 5000 tries with a pause of 1 ms bound the wait to roughly five seconds, so a save that never
    // comes fails the test instead of hanging it.
    for (int i = 0; i < 5000; ++i) {
      if (FileText().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  TempFolder folder;
};

}  // namespace

TEST_F(SettingsTest, ValuesOfEachKindSurviveARestart) {
  Settings::SetInt("InterstitialCounter", 3);
  Settings::SetFloat("Volume", 0.25f);
  // The quotes inside the value have to be escaped in the file and come back unchanged.
  Settings::SetString("Name", "player \"one\"");
  // Ending the frame starts the save; Reload then drops the values in memory, so the checks below
  // see what the file holds.
  Step();
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("InterstitialCounter", 10), 3);
  EXPECT_EQ(Settings::GetFloat("Volume"), 0.25f);
  EXPECT_EQ(Settings::GetString("Name"), "player \"one\"");
  EXPECT_EQ(Settings::GetInt("Missing", 10), 10);
  EXPECT_EQ(Settings::GetInt("Volume", 7), 7) << "a key read as another kind gives the default";
  EXPECT_TRUE(Settings::HasKey("Volume"));
}

TEST_F(SettingsTest, ChangesReachTheDiskAtTheEndOfTheirFrameNotBefore) {
  Settings::SetInt("Counter", 1);
  EXPECT_FALSE(std::filesystem::exists(Settings::FilePath()));
  Step();
  EXPECT_TRUE(FileEventuallyContains("Counter"));
  Settings::Reload();  // also waits for the writer
  for (auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().filename(), Settings::kFileName) << "only the file itself, no temporary left";
  }

  Settings::SetInt("Counter", 2);
  Settings::Reload();  // a crash before the frame ended: the change is lost
  EXPECT_EQ(Settings::GetInt("Counter"), 1);
}

TEST_F(SettingsTest, ShutdownSavesWhatTheLastFrameDidNot) {
  Step();
  Settings::SetInt("AtQuit", 5);
  // The last change has had no frame of its own, so only the save at shutdown can bring it to the
  // disk.
  engine_.reset();
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("AtQuit"), 5);
}

TEST_F(SettingsTest, DeletionsAreSavedToo) {
  Settings::SetInt("a", 1);
  Settings::SetInt("b", 2);
  Step();
  // Both keys are already in the file by now. A deletion that did not count as a change would
  // leave "a" there, and Reload would bring it back.
  Settings::DeleteKey("a");
  Step();
  Settings::Reload();
  EXPECT_FALSE(Settings::HasKey("a"));
  EXPECT_TRUE(Settings::HasKey("b"));
  Settings::DeleteAll();
  Step();
  Settings::Reload();
  EXPECT_FALSE(Settings::HasKey("b"));
}

TEST_F(SettingsTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
  // The recorder starts before the first value is asked for, which is when the file is looked for,
  // so a message about it would be caught.
  testsupport::LogRecorder log;
  EXPECT_EQ(Settings::GetInt("InterstitialCounter", 10), 10);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsTest, CorruptFileIsLoggedTreatedAsEmptyAndKeptWholeAside) {
  // None of these holds a value that can be used: broken JSON, a list instead of an object, text
  // for a number, and numbers out of range. 1e39 is above the largest float, about 3.4e38, and
  // 18446744073709551615 is 2^64 - 1. An empty file counts as corrupt, unlike a missing one.
  const char* corrupt[] = {"{not json",
                           "[1, 2]",
                           R"({"int": {"a": "text"}})",
                           R"({"int": {"a": 1e30}})",
                           R"({"float": {"a": 1e39}})",
                           R"({"int": {"a": 18446744073709551615}})",
                           ""};
  for (const char* text : corrupt) {
    SCOPED_TRACE(text);
    TempFolder::Write(Settings::FilePath(), text);
    Settings::Reload();
    // Reload only drops the store and the file is read at the next access, so a recorder made
    // after it still catches the message.
    testsupport::LogRecorder log;
    EXPECT_EQ(Settings::GetInt("a", -1), -1);
    EXPECT_TRUE(log.Contains("corrupt"));
    Settings::DeleteKey("a");  // nothing to delete: not a change
    Step();
    // Neither the end of a frame nor an explicit save may write a file when nothing was read and
    // nothing changed.
    Settings::Save();
    EXPECT_FALSE(std::filesystem::exists(Settings::FilePath())) << "nothing read, nothing written in its place";
    const std::vector<std::string> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempFolder::Read(aside[0]), text) << "kept whole";
    // Removed so that the next text again leaves exactly one file aside.
    std::filesystem::remove(aside[0]);
  }
  // A damaged file does not block the store: a real change after it is saved and read back as
  // usual.
  Settings::SetInt("fresh", 1);
  Step();
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("fresh"), 1);
  EXPECT_FALSE(Settings::HasKey("a"));
}

// One value of the wrong kind costs that value, not the player's other settings.
TEST_F(SettingsTest, AFileWithAValueOfTheWrongKindKeepsTheRestAndIsKeptWholeAside) {
  struct Case {
    const char* name;
    const char* text;
    // What the log has to name: section and key for a single value, or the section alone when all
    // of it is unusable.
    const char* unread;
    // False only where the whole float section is no object, so that "f" is lost with it.
    bool keepsFloat;
  };
  // 4294967296 is 2^32, which would turn into 0 if it were just cut to 32 bits; it has to be
  // refused, not stored as 0.
  const Case cases[] = {
      {"an int that is text", R"({"int": {"a": 1, "bad": "x"}, "float": {"f": 0.5}, "string": {"s": "t"}})", "int.bad",
       true},
      {"an int out of range", R"({"int": {"a": 1, "bad": 4294967296}, "float": {"f": 0.5}, "string": {"s": "t"}})",
       "int.bad", true},
      {"a float out of range", R"({"int": {"a": 1}, "float": {"f": 0.5, "bad": 1e39}, "string": {"s": "t"}})",
       "float.bad", true},
      {"a string that is a number", R"({"int": {"a": 1}, "float": {"f": 0.5}, "string": {"s": "t", "bad": 3}})",
       "string.bad", true},
      {"a section that is no object", R"({"int": {"a": 1}, "float": [0.5], "string": {"s": "t"}})", "float", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder::Write(Settings::FilePath(), c.text);
    Settings::Reload();
    testsupport::LogRecorder log;
    EXPECT_EQ(Settings::GetInt("a"), 1);
    EXPECT_EQ(Settings::GetString("s"), "t");
    EXPECT_EQ(Settings::HasKey("f"), c.keepsFloat);
    EXPECT_FALSE(Settings::HasKey("bad"));
    // For the first case the text looked for is "corrupt (int.bad did not read)".
    EXPECT_TRUE(log.Contains(std::string("corrupt (") + c.unread + " did not read)"))
        << testing::PrintToString(log.lines());
    const std::vector<std::string> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempFolder::Read(aside[0]), c.text) << "kept whole";
    std::filesystem::remove(aside[0]);

    // No value was set here, so having read only a part of the file must itself count as a change.
    // A file with nothing usable in it, as in the test above, is not replaced.
    Step();  // what did read is saved in its place
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("a"), 1);
    EXPECT_EQ(Settings::GetString("s"), "t");
    EXPECT_TRUE(AsideFiles().empty()) << "the saved file reads whole";
  }
}

// A save cut off by a crash leaves its temporary file; the next start clears those, but not
// one that may be another process's save still being written.
TEST_F(SettingsTest, TemporaryFilesLeftByACrashAreClearedOnLoad) {
  namespace fs = std::filesystem;
  // The names are the settings file's path plus ".tmp." and an ending, as an interrupted save
  // leaves them.
  const std::string stale = Settings::FilePath() + ".tmp.AbC123";
  const std::string fresh = Settings::FilePath() + ".tmp.XyZ789";
  const std::string other = folder.File("notes.tmp.old");
  for (const std::string& f : {stale, fresh, other}) TempFolder::Write(f, "{\"int\": {\"a\"");
  const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(stale, hourAgo);
  // This one is made just as old as the stale file, so only its name can protect it.
  fs::last_write_time(other, hourAgo);
  Settings::SetInt("kept", 4);
  Step();
  Settings::Reload();
  // Asking for a value loads the store, and the load clears the leftovers, so this has to come
  // before the checks on the files.
  EXPECT_EQ(Settings::GetInt("kept"), 4);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_TRUE(fs::exists(other)) << "not a settings file's";
}

// While this process holds the folder's lock no other process saves there: every temporary
// file is a leftover, however young, and is cleared; nothing else is touched.
TEST_F(SettingsTest, WithTheFolderLockHeldEveryLeftoverTemporaryIsCleared) {
  namespace fs = std::filesystem;
  std::string error;
  // The only difference from the test above is the lock: the same young file that was kept there
  // must go here.
  ASSERT_EQ(engine::DataFolderLock::Take(folder.path(), error), engine::DataFolderLock::Result::Held) << error;
  const std::string fresh = Settings::FilePath() + ".tmp.XyZ789";
  const std::string other = folder.File("notes.tmp.old");
  const std::string link = Settings::FilePath() + ".tmp.link";
  for (const std::string& f : {fresh, other}) TempFolder::Write(f, "{\"int\": {\"a\"");
  fs::create_symlink(other, link);
  Settings::Reload();
  // This loads the store and so clears the leftovers. It also shows that the text of an unfinished
  // file is never taken for settings.
  EXPECT_FALSE(Settings::HasKey("a"));
  EXPECT_FALSE(fs::exists(fresh));
  EXPECT_TRUE(fs::exists(other)) << "not a settings file's";
  EXPECT_TRUE(fs::is_symlink(link)) << "not a file a save makes";
  // Released here so that the hold on the folder does not last into later tests.
  engine::DataFolderLock::Release();
}

TEST_F(SettingsTest, UnreadableFileIsLoggedAndTreatedAsEmpty) {
  std::filesystem::create_directory(Settings::FilePath());  // a folder where the file should be
  // The name exists but cannot be read as a file. Unlike a missing file this has to be logged,
  // while the store is still empty.
  Settings::Reload();
  testsupport::LogRecorder log;
  EXPECT_FALSE(Settings::HasKey("anything"));
  EXPECT_TRUE(log.Contains("Cannot read the settings file"));
}

// JSON has no way to write NaN or infinity. A refused call leaves the earlier 1.5 in place and
// logs once, so two refusals give two messages.
TEST_F(SettingsTest, ValueThatIsNotFiniteIsRefused) {
  testsupport::LogRecorder log;
  Settings::SetFloat("f", 1.5f);
  Settings::SetFloat("f", std::nanf(""));
  Settings::SetFloat("f", INFINITY);
  EXPECT_EQ(Settings::GetFloat("f"), 1.5f);
  EXPECT_EQ(log.Count("not finite"), 2);
}

TEST_F(SettingsTest, EachDataFolderHasItsOwnStore) {
  TempFolder other;
  Settings::SetInt("where", 1);
  // Changing the folder with a change still pending saves it to the old folder first, then starts
  // from what the new one holds.
  engine::Paths::SetPersistentDataPath(other.path());
  EXPECT_FALSE(Settings::HasKey("where")) << "the pending change went to the first folder";
  Settings::SetInt("where", 2);
  Step();
  engine::Paths::SetPersistentDataPath(folder.path());
  // Read back from the first folder, where no frame ended after the value was set, so only the
  // switch can have saved it.
  EXPECT_EQ(Settings::GetInt("where"), 1);
  engine::Paths::SetPersistentDataPath(other.path());
  EXPECT_EQ(Settings::GetInt("where"), 2);
  // The second folder is local to this test and goes before the fixture does. The engine is shut
  // down and the path moved back while it still exists, so that nothing is saved there afterwards.
  engine_.reset();
  engine::Paths::SetPersistentDataPath(folder.path());
}
